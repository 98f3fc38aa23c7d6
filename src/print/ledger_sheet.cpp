#include "print/ledger_sheet.h"

#include "print/report_cards.h"
#include "store/sjis.h"

namespace rokuvane {
namespace {

constexpr double kTitleFontSize = 14;
constexpr double kTitleX = 20;
constexpr double kTitleY = 25;

}  // namespace

std::vector<CardRecord> LedgerCards(const CardFiles& files, LedgerForm form, std::int16_t month,
                                    std::int16_t code) {
  const std::vector<IndexedCard> chosen =
      form == LedgerForm::kMonth ? MonthCards(files, month) : EmployeeCards(files, code);
  std::vector<CardRecord> cards;
  cards.reserve(chosen.size());
  for (const IndexedCard& card : chosen) {
    if (card.record_no > files.CardCount()) continue;
    cards.push_back(ReadCard(files, card.record_no));
  }
  return cards;
}

LedgerSheet::LedgerSheet(Printer& printer, LedgerRun& run, LedgerForm form, std::int16_t month,
                         std::string_view title, const LedgerLayout& layout,
                         const std::vector<CardRecord>& cards)
    : printer_(printer),
      run_(run),
      form_(form),
      month_(month),
      title_(title),
      layout_(layout),
      last_card_(cards.back()) {}

void LedgerSheet::StartPage() {
  Title();
  printer_.SetFontSize(layout_.font_size);
  columns_.emplace(printer_, layout_);
  printer_.SetCurrentY(kHeadingY);
}

void LedgerSheet::Title() {
  ++run_.LedgerPage;
  printer_.SetOrientation(Orientation::kLandscape);
  printer_.SetScale(ScaleMode::kMillimetres);
  printer_.SetDrawWidth(3);
  printer_.SetFontName(kGothicFont);
  printer_.SetFontSize(kTitleFontSize);
  printer_.SetCurrentY(kTitleY);
  printer_.SetCurrentX(kTitleX);
  printer_.PrintText(title_);
  if (form_ == LedgerForm::kMonth) {
    for (const std::string& item :
         {run_.DataYear, std::string("年度"), NumberItem(month_), std::string("月分   "),
          std::string("   Page."), NumberItem(run_.LedgerPage), std::string("    ")}) {
      printer_.PrintText(item);
    }
  } else {
    // The employee as the last card of the year names them.
    printer_.PrintText(
        TrimFixed("(" + std::to_string(last_card_.Code) + ") " + TrimFixed(last_card_.Nama.text)));
    printer_.PrintText("　殿　　");
    printer_.PrintText(run_.DataYear);
    printer_.PrintText("年度分       ");
  }
  // A long name before it leaves the company name what the page's width has left.
  const PageMeasurements page = MeasurePage(printer_.Caps());
  PrintFitted(printer_, TrimFixed(run_.company.Sya.text),
              page.PageW - 2 * page.OffX - printer_.CurrentX());
  printer_.LineFeed();
}

void LedgerSheet::ClosePage(double bottom) {
  const double right = columns_->TableRight();
  printer_.Line(kTableLeft, kTableTop, right, kTableTop);
  printer_.Line(right, kTableTop, right, bottom);
  printer_.Line(right, bottom, kTableLeft, bottom);
  printer_.Line(kTableLeft, bottom, kTableLeft, kTableTop);
  for (int n = 1; n < columns_->Count(); ++n) {
    printer_.Line(columns_->RuleX(n), kTableTop, columns_->RuleX(n), bottom);
  }
}

void LedgerSheet::Finish() {
  printer_.NewPage();
  printer_.SetOrientation(Orientation::kPortrait);
}

void LedgerSheet::At(int column, std::string_view text, Overflow overflow) {
  columns_->SetColumnX(printer_, column);
  InColumn(column, text, overflow);
}

void LedgerSheet::Figure(int column, std::string_view text) {
  columns_->SetColumnX(printer_, column);
  InColumn(column, text, Overflow::kShrink, Align::kRight);
}

void LedgerSheet::InColumn(int column, std::string_view text, Overflow overflow, Align align) {
  const double right = columns_->X(column) + columns_->CellWidth(column);
  PrintFitted(printer_, text, right - printer_.CurrentX(), overflow, align);
}

void LedgerSheet::Small(int column, std::string_view text, Overflow overflow, Align align) {
  printer_.SetFontSize(kSmallFontSize);
  InColumn(column, text, overflow, align);
  printer_.SetFontSize(layout_.font_size);
}

void LedgerSheet::Rule() {
  printer_.Line(kTableLeft, printer_.CurrentY(), columns_->TableRight(), printer_.CurrentY());
}

void LedgerSheet::HeadingsRule() {
  Down(1);
  printer_.Line(columns_->TableRight(), printer_.CurrentY(), kTableLeft, printer_.CurrentY());
  Down(0.5);
  printer_.Line(columns_->TableRight(), printer_.CurrentY(), kTableLeft, printer_.CurrentY());
  Down(1);
}

}  // namespace rokuvane
