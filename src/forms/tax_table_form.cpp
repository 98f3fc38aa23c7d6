#include "forms/tax_table_form.h"

#include <cstddef>
#include <type_traits>
#include <utility>

#include "forms/number_entry.h"
#include "payroll/amounts.h"

namespace rokuvane {
namespace {

std::string Indexed(const char* name, std::size_t i) {
  return std::string(name) + "(" + std::to_string(i) + ")";
}

// Calls `visit(name, kind, field)` for every table box in order; `field` is the record's int32
// or int16 member.
template <typename Record, typename Visit>
void ForEachTableField(Record& record, Visit visit) {
  auto amounts = [&](const char* name, auto& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i)
      visit(Indexed(name, i), TaxTableBoxKind::kAmount, fields[i]);
  };
  auto percents = [&](const char* name, auto& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i)
      visit(Indexed(name, i), TaxTableBoxKind::kPercent, fields[i]);
  };
  amounts("Text1", record.Text1);
  percents("Text2", record.Text2);
  amounts("Text3", record.Text3);
  amounts("Text4", record.Text4);
  amounts("Text5", record.Text5);
  percents("Text6", record.Text6);
  amounts("Text7", record.Text7);
}

bool IsBlankText(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

std::vector<TaxTableBox> TaxTableBoxes(const TaxTableRecord& record) {
  std::vector<TaxTableBox> boxes;
  ForEachTableField(record, [&](std::string name, TaxTableBoxKind kind, auto value) {
    const std::string text =
        kind == TaxTableBoxKind::kAmount ? FormatAmount(value) : std::to_string(value);
    boxes.push_back({std::move(name), kind, text});
  });
  // A NenTuki of year * 100 + month; whatever a damaged record holds is shown as it splits.
  boxes.push_back({"Nen", TaxTableBoxKind::kYear, std::to_string(record.NenTuki / 100)});
  boxes.push_back({"Tuki", TaxTableBoxKind::kMonth, std::to_string(record.NenTuki % 100)});
  return boxes;
}

TaxTableEntry ReadTaxTableEntry(
    const std::function<std::string(const std::string& name)>& text_of) {
  TaxTableEntry entry;
  auto refuse = [&entry](const std::string& name, const CheckResult& check) {
    if (!entry.refused_box.empty()) return;
    entry.refused_box = name;
    entry.check = check;
  };
  ForEachTableField(entry.record, [&](const std::string& name, TaxTableBoxKind kind, auto& field) {
    if (!entry.refused_box.empty()) return;
    const std::string text = text_of(name);
    const NumberEntry number = kind == TaxTableBoxKind::kAmount
                                   ? ReadAmountEntry(text)
                                   : ReadWholeNumberEntry(text, kTaxPercentRange);
    if (!number.value) return refuse(name, number.check);
    field = static_cast<std::remove_reference_t<decltype(field)>>(*number.value);
  });
  if (!entry.refused_box.empty()) return entry;
  // An empty year or month is not 0 here: it would make a start month that never was.
  const std::string year_text = text_of("Nen");
  const std::string month_text = text_of("Tuki");
  for (const auto& [name, text] : {std::pair{"Nen", year_text}, std::pair{"Tuki", month_text}}) {
    if (IsBlankText(text)) {
      refuse(name,
             {false, std::string(kValidityMissingMessage), std::string(kInputErrorTitle), true});
      return entry;
    }
  }
  const NumberEntry year = ReadWholeNumberEntry(year_text, kValidityYearRange);
  if (!year.value) {
    refuse("Nen", year.check);
    return entry;
  }
  const NumberEntry month = ReadWholeNumberEntry(month_text, kValidityMonthRange);
  if (!month.value) {
    refuse("Tuki", month.check);
    return entry;
  }
  entry.record.NenTuki = static_cast<std::int32_t>(*year.value * 100 + *month.value);
  return entry;
}

}  // namespace rokuvane
