#include "print/legal_ledger.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/pay_period.h"
#include "payroll/amounts.h"
#include "payroll/card_work_time.h"
#include "payroll/insurance_lines.h"
#include "payroll/pay_amounts.h"
#include "payroll/times.h"
#include "print/employee_lookup.h"
#include "print/ledger_sheet.h"
#include "store/datetime.h"
#include "store/sjis.h"

namespace rokuvane {
namespace {

constexpr std::string_view kTitle = "＜　給与台帳（法定項目）　＞  ";
constexpr int kLines = 3;
// A block (or the totals) starting below this goes on a new page: its three lines end above
// 196 mm, inside the printable height of a printer with wide margins.
constexpr double kPageBreakY = 183;

enum class Kind { kDays, kMinutes, kYen };

// One figure of a block: where it stands and what it is; none where the card has none.
struct Slot {
  int column = 0;
  int line = 0;
  Kind kind = Kind::kYen;
  std::optional<std::int64_t> value;
};

struct Heading {
  int column = 0;
  int line = 0;
  std::string text;
};

std::string Trimmed(const FixedText& field) { return TrimFixed(field.text); }

std::string FigureText(Kind kind, std::int64_t value) {
  switch (kind) {
    case Kind::kDays:
      return std::to_string(value) + "日";
    case Kind::kMinutes:
      // Sums of a damaged card may leave the range of a minute total; shown at its end.
      return FormatDuration(static_cast<std::int32_t>(
          std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max())));
    case Kind::kYen:
      break;
  }
  return FormatAmount10(value);
}

// An allowance or a deduction: shown where the card names it or holds an amount for it.
std::optional<std::int64_t> PayItem(const FixedText& name, std::int32_t amount) {
  if (Trimmed(name).empty() && amount == 0) return std::nullopt;
  return amount;
}

// The figures of a card, in the same order for every card.
std::vector<Slot> CardSlots(const CardRecord& card, const CardWorkTime& time) {
  const CardPayAmounts a = CardPayAmountsOf(card);
  // 健康保険 less the 子ども・子育て支援金, which stands on its own from the month it is collected.
  const InsuranceLines insurance = InsuranceLinesOf(card);
  const std::optional<std::int64_t> support =
      insurance.support != 0 ? std::optional<std::int64_t>(insurance.support) : std::nullopt;
  return {
      {1, 0, Kind::kDays, time.days},
      {1, 1, Kind::kDays, time.holiday_days},
      {1, 2, Kind::kMinutes, time.minutes},
      {2, 0, Kind::kMinutes, time.overtime_minutes},
      {2, 1, Kind::kMinutes, time.holiday_minutes},
      {2, 2, Kind::kMinutes, time.late_night_minutes},
      {3, 0, Kind::kYen, card.KihonG},
      {3, 1, Kind::kYen, card.ZanG},
      {3, 2, Kind::kYen, card.ChisouG},
      {4, 0, Kind::kYen, a.HolidayAllowance},
      {4, 1, Kind::kYen, card.ChoKa},
      {4, 2, Kind::kYen, card.ChoHi},
      {5, 0, Kind::kYen, PayItem(card.Tea[0], card.TeaG[0])},
      {5, 1, Kind::kYen, PayItem(card.Tea[1], card.TeaG[1])},
      {5, 2, Kind::kYen, PayItem(card.Tea[2], card.TeaG[2])},
      {6, 0, Kind::kYen, PayItem(card.Tea[3], card.TeaG[3])},
      {6, 1, Kind::kYen, PayItem(card.Tea[4], card.TeaG[4])},
      {7, 0, Kind::kYen, a.monthly_pay},
      {7, 2, Kind::kYen, a.TotalPay},
      {8, 0, Kind::kYen, insurance.health},
      {8, 1, Kind::kYen, insurance.pension},
      {8, 2, Kind::kYen, card.KoyoG},
      {9, 0, Kind::kYen, card.GenG},
      {9, 1, Kind::kYen, PayItem(card.Kou[4], card.KouG[4])},
      {9, 2, Kind::kYen, support},
      {10, 0, Kind::kYen, PayItem(card.Kou[0], card.KouG[0])},
      {10, 1, Kind::kYen, PayItem(card.Kou[1], card.KouG[1])},
      {10, 2, Kind::kYen, PayItem(card.Kou[2], card.KouG[2])},
      {11, 0, Kind::kYen, PayItem(card.Kou[3], card.KouG[3])},
      {11, 1, Kind::kYen, a.TotalPay - a.NetPay},
      {11, 2, Kind::kYen, a.NetPay},
  };
}

std::vector<Heading> Headings(LedgerForm form, const CompanyRecord& company) {
  return {
      {0, 0, form == LedgerForm::kMonth ? "氏名" : "　月"},
      {0, 1, "性別"},
      {0, 2, "賃金計算期間"},
      {1, 0, "労働日数"},
      {1, 1, "休日労働日数"},
      {1, 2, "労働時間数"},
      {2, 0, "時間外労働"},
      {2, 1, "休日労働時間"},
      {2, 2, "深夜労働時間"},
      {3, 0, "基本給"},
      {3, 1, "時間外給"},
      {3, 2, "遅早差引"},
      {4, 0, "休出手当"},
      {4, 1, "課税調整"},
      {4, 2, "非課調整"},
      {5, 0, Trimmed(company.Tea[0])},
      {5, 1, Trimmed(company.Tea[1])},
      {5, 2, Trimmed(company.Tea[2])},
      {6, 0, Trimmed(company.Tea[3])},
      {6, 1, Trimmed(company.Tea[4])},
      {7, 0, "月例給与"},
      {7, 2, "総支給額"},
      {8, 0, "健康保険"},
      {8, 1, "厚生年金"},
      {8, 2, "雇用保険"},
      {9, 0, "源泉所得税"},
      {9, 1, Trimmed(company.Kou[4])},
      {9, 2, "支援金"},
      {10, 0, Trimmed(company.Kou[0])},
      {10, 1, Trimmed(company.Kou[1])},
      {10, 2, Trimmed(company.Kou[2])},
      {11, 0, Trimmed(company.Kou[3])},
      {11, 1, "控除合計"},
      {11, 2, "差引支給額"},
  };
}

std::string SexText(const std::optional<EmployeeRecord>& employee) {
  if (!employee) return "";
  if (employee->Sei == 0) return "男";
  if (employee->Sei == 1) return "女";
  return "";
}

// The first and the last day of the card's pay period.
std::string PeriodText(const CardRecord& card, int year) {
  const PayPeriod period = BuildPayPeriod(year, card.Tuki, card.Sime, card.Dan);
  std::optional<CalendarDate> first;
  std::optional<CalendarDate> last;
  for (const PaySlot& slot : period.days) {
    if (!slot.date) continue;
    if (!first) first = slot.date;
    last = slot.date;
  }
  if (!first) return "";
  return FormatDate(*first) + "～" + FormatDate(*last);
}

class LegalLedgerPrint {
 public:
  LegalLedgerPrint(Printer& printer, LedgerRun& run, LedgerForm form, std::int16_t month,
                   std::vector<CardRecord> cards)
      : cards_(std::move(cards)),
        sheet_(printer, run, form, month, kTitle, kLegalLedgerLayout, cards_),
        printer_(printer),
        run_(run),
        employees_(run.employee_file),
        headings_(Headings(form, run.company)) {}

  void Print() {
    run_.LedgerPage = 0;
    StartPage();
    for (const CardRecord& card : cards_) {
      if (printer_.CurrentY() > kPageBreakY) NextPage();
      Row(card);
    }
    if (printer_.CurrentY() > kPageBreakY) NextPage();
    Totals();
    sheet_.ClosePage(printer_.CurrentY() + 1);
    sheet_.Finish();
  }

 private:
  void StartPage() {
    sheet_.StartPage();
    for (int line = 0; line < kLines; ++line) {
      for (const Heading& heading : headings_) {
        if (heading.line == line) sheet_.At(heading.column, heading.text);
      }
      sheet_.LineFeed();
    }
    sheet_.HeadingsRule();
  }

  void NextPage() {
    sheet_.ClosePage(printer_.CurrentY());
    printer_.NewPage();
    StartPage();
  }

  void Figures(const std::vector<Slot>& slots, int line) {
    for (const Slot& slot : slots) {
      if (slot.line == line && slot.value) {
        sheet_.Figure(slot.column, FigureText(slot.kind, *slot.value));
      }
    }
  }

  void Row(const CardRecord& card) {
    const std::vector<Slot> slots = CardSlots(card, CardWorkTimeOf(card, run_.company, run_.year));
    const std::string identity[kLines] = {
        sheet_.Form() == LedgerForm::kMonth ? Trimmed(card.Nama) : NumberItem(card.Tuki) + "月分",
        SexText(employees_.OfCard(card.Code, card.JyuRec)),
        PeriodText(card, run_.year),
    };
    for (int line = 0; line < kLines; ++line) {
      sheet_.At(0, identity[line]);
      Figures(slots, line);
      sheet_.LineFeed();
    }
    sheet_.Down(1);
    sheet_.Rule();
    sheet_.Down(1);

    // Every figure a card shows is in the totals; one no card shows stays blank there.
    if (totals_.empty()) {
      totals_ = slots;
      for (Slot& total : totals_) total.value.reset();
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (slots[i].value) totals_[i].value = totals_[i].value.value_or(0) + *slots[i].value;
    }
  }

  void Totals() {
    sheet_.Down(-0.5);
    sheet_.Rule();
    sheet_.Down(1);
    for (int line = 0; line < kLines; ++line) {
      if (line == 0) sheet_.At(0, "合　計");
      Figures(totals_, line);
      sheet_.LineFeed();
    }
  }

  const std::vector<CardRecord> cards_;
  LedgerSheet sheet_;
  Printer& printer_;
  LedgerRun& run_;
  EmployeeLookup employees_;
  const std::vector<Heading> headings_;
  std::vector<Slot> totals_;
};

}  // namespace

void PrintLegalLedger(Printer& printer, LedgerRun& run, const CardFiles& files,
                      std::int16_t month) {
  PrintChosenLedger<LegalLedgerPrint>(printer, run, files, LedgerForm::kMonth, month);
}

void PrintLegalPersonalLedger(Printer& printer, LedgerRun& run, const CardFiles& files,
                              std::int16_t code) {
  PrintChosenLedger<LegalLedgerPrint>(printer, run, files, LedgerForm::kPersonal, code);
}

}  // namespace rokuvane
