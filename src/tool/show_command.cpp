// show: the pay statements stored in the cards of a year folder, as the results panel shows
// them, or every field of each card as JSON. Reads only.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/statement_rows.h"
#include "payroll/year_end_settlement.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/card_year_end.h"
#include "store/company_file.h"
#include "store/text_values.h"
#include "tool/card_json.h"
#include "tool/commands.h"
#include "tool/json_writer.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool show --company DIR --year YYYY [--month M] [--code C] [--json]\n"
    "                          [--program-dir DIR]\n"
    "\n"
    "Prints the pay statement stored in each card of the year folder DIR/YYYY (only month M\n"
    "and employee code C when given), in month and code order: the rows of the results panel\n"
    "with the whole month and its holiday part. With --json, every field of each card as a\n"
    "JSON array of {\"record\": n, \"card\": {...}}. Nothing is written. A card paid after\n"
    "the date through which the built-in withholding rules of the program directory are known\n"
    "to hold is named on stderr (its tax was computed on the latest rules held), and so is a\n"
    "card that pays below the minimum wage of the company's prefecture (kaisya.ini).\n";

constexpr OptionRule kSpecs[] = {
    {"company"}, {"year"}, {"month"}, {"code"}, {"json", false}, {"program-dir"},
};

// A card shown, known by its own month and code: the statement is the card's own, whatever its
// index entry says.
struct ShownCard {
  std::int16_t Tuki = 0;
  std::int16_t Code = 0;
  std::int64_t record_no = 0;
};

// What a statement reads of a card: its own code, month, name and pay class, and the rows.
constexpr CardTexts kStatementTexts = kTextsStatementRowsRead | CardTexts::kPersonTexts;

// Columns a text takes on the fixed-pitch screen: one for ASCII and half-width katakana, two for
// every other character.
std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = lead;
    if (length == 3 && i + 2 < utf8.size()) {
      code = (lead & 0x0F) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6 |
             (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
    }
    width += (length == 1 || (code >= 0xFF61 && code <= 0xFF9F)) ? 1 : 2;
    i += length;
  }
  return width;
}

// A hostile card file must not send control characters (terminal escapes) to the screen.
std::string Printable(std::string text) { return ControlCharactersShown(std::move(text)); }

std::string PadRight(const std::string& text, std::size_t width) {
  std::size_t columns = DisplayWidth(text);
  return columns < width ? text + std::string(width - columns, ' ') : text;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  std::size_t columns = DisplayWidth(text);
  return columns < width ? std::string(width - columns, ' ') + text : text;
}

// An unknown class (a damaged card) still shows its stored value.
std::string ShownPayClass(std::int16_t ku) {
  const std::string_view name = PayClassName(ku);
  return name.empty() ? "区分" + std::to_string(ku) : std::string(name);
}

// What the card's year-end settlement leaves to say: a part that cannot be read, or a card whose
// tax moved after it was settled.
void YearEndNote(std::ostream& out, const CardRecord& card) {
  const CardYearEndPart part = CardYearEndPartOf(card);
  if (part.state == CardYearEndState::kDamaged) {
    out << "※ 年末調整の精算が読めません (" << part.problem << ")\n";
  } else if (part.state == CardYearEndState::kSettled && SettlementOutrun(card, part.settlement)) {
    out << "※ " << part.settlement.tax_year
        << "年分の年末調整の精算の後に源泉徴収税額が変わりました。年末調整をやり直してください。\n";
  }
}

void PrintStatement(std::ostream& out, std::int64_t record_no, const CardRecord& card) {
  out << "コード " << card.Code << "  " << Printable(card.Nama.text) << "  " << card.Tuki
      << "月分  " << ShownPayClass(card.ku) << "  (レコード " << record_no << ")\n";
  std::vector<StatementRow> rows = StatementRows(card);
  StatementRow heading{"", "平･休日合計", "←内 休日分"};
  std::size_t label_width = 0;
  std::size_t total_width = DisplayWidth(heading.total);
  std::size_t holiday_width = DisplayWidth(heading.holiday);
  for (const StatementRow& row : rows) {
    label_width = std::max(label_width, DisplayWidth(row.label));
    total_width = std::max(total_width, DisplayWidth(row.total));
    holiday_width = std::max(holiday_width, DisplayWidth(row.holiday));
  }
  rows.insert(rows.begin(), heading);
  for (const StatementRow& row : rows) {
    std::string line = PadRight(row.label, label_width) + "  " + PadLeft(row.total, total_width);
    if (!row.holiday.empty()) line += "  " + PadLeft(row.holiday, holiday_width);
    line.erase(line.find_last_not_of(' ') + 1);
    out << Printable(line) << "\n";
  }
  YearEndNote(out, card);
}

void PrintJsonCard(std::ostream& out, JsonWriter& json, std::int64_t record_no,
                   const CardRecord& card, bool first) {
  json.Clear();
  json.BeginObject();
  json.Key("record");
  json.Int(record_no);
  json.Key("card");
  WriteCardJson(json, card);
  json.EndObject();
  out << (first ? "\n" : ",\n") << json.text();
}

// The cards of the year whose own month and code are those asked for, in month and code order
// (cards of one month and code in file order). Only the code and month of each card are read.
std::vector<ShownCard> ChosenCards(const CardFiles& files, std::optional<std::int64_t> month,
                                   std::optional<std::int64_t> code) {
  std::vector<ShownCard> chosen;
  ForEachCard(files.data(), files.index(),
              [&](std::int64_t n, const std::optional<CardIndexEntry>&, ByteView card) {
                const CardIndexEntry own = DecodeCardIndexEntry(card.first(kCardIndexEntrySize));
                if (month && own.Tuki != *month) return true;
                if (code && own.Code != *code) return true;
                chosen.push_back({own.Tuki, own.Code, n});
                return true;
              });
  std::stable_sort(chosen.begin(), chosen.end(), [](const ShownCard& a, const ShownCard& b) {
    return std::pair(a.Tuki, a.Code) < std::pair(b.Tuki, b.Code);
  });
  return chosen;
}

// The months of `cards`, rising, once each.
std::vector<int> MonthsOf(const std::vector<ShownCard>& cards) {
  std::vector<int> months;
  for (const ShownCard& c : cards) {
    if (c.Tuki >= 1 && c.Tuki <= 12) months.push_back(c.Tuki);
  }
  std::sort(months.begin(), months.end());
  months.erase(std::unique(months.begin(), months.end()), months.end());
  return months;
}

// What the user is told of the rules the shown cards were computed on; a program directory
// that cannot be read leaves it unsaid, as the statements themselves do not depend on it.
void WarnOfRules(std::ostream& err, const std::optional<std::string>& program_dir_option,
                 const std::filesystem::path& company_folder, int year,
                 const std::vector<ShownCard>& cards, std::optional<int> month,
                 std::optional<int> code) {
  const std::filesystem::path company_file = company_folder / kCompanyFileName;
  std::error_code error;
  if (cards.empty() || !std::filesystem::is_regular_file(company_file, error)) return;
  try {
    const std::filesystem::path program_dir = ToolProgramDirectory(program_dir_option, err);
    const CompanyRecord company = ReadCompanyRecord(company_file);
    WarnOfWithholdingRules(err, ToolWithholdingSources(program_dir, std::nullopt), company, year,
                           MonthsOf(cards));
    WarnOfInsuranceRates(err, program_dir, company, year, MonthsOf(cards));
    WarnOfMinimumWages(err, program_dir, company_folder, company, year, month, code);
  } catch (const std::exception&) {
  }
}

}  // namespace

int RunShow(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  const std::filesystem::path company_folder = options.RequiredPath("company");
  const int year = ParseYear(options.Required("year"), "year");
  std::optional<std::int64_t> month;
  if (auto text = options.Value("month")) month = ParseInteger(*text, 1, 12, "month");
  std::optional<std::int64_t> code;
  if (auto text = options.Value("code")) code = ParseInteger(*text, 1, 32767, "code");

  const YearFolderFiles year_files = OpenYearFolderFiles(company_folder, year, false);
  const std::vector<ShownCard> chosen = ChosenCards(year_files.cards, month, code);
  WarnOfRules(err, options.Value("program-dir"), company_folder, year, chosen,
              month ? std::optional<int>(static_cast<int>(*month)) : std::nullopt,
              code ? std::optional<int>(static_cast<int>(*code)) : std::nullopt);

  const bool json = options.Has("json");
  if (!json && chosen.empty()) {
    out << "該当するカードはありません。\n";
    return kExitOk;
  }
  std::vector<std::int64_t> record_nos;
  record_nos.reserve(chosen.size());
  for (const ShownCard& c : chosen) record_nos.push_back(c.record_no);
  // Each card is read, printed and let go: the year is never held whole.
  ListedCards cards(year_files.cards.data(), std::move(record_nos));
  if (json) out << "[";
  // One card and one writer for all: every field of the card is read anew from each record.
  CardRecord card;
  JsonWriter writer;
  for (bool first = true; cards.Next(); first = false) {
    if (json) {
      DecodeCardFields(cards.card(), CardTexts::kAll, card);
      PrintJsonCard(out, writer, cards.record_no(), card, first);
    } else {
      if (!first) out << "\n";
      PrintStatement(out, cards.record_no(), DecodeCardFields(cards.card(), kStatementTexts));
    }
  }
  if (json) out << "\n]\n";
  return kExitOk;
}

}  // namespace rokuvane
