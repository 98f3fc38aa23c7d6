#pragma once
// The boxes of the tax table editor for one TaxTableRecord: their names, what each shows, and the
// record read back from them. Every box takes a number only; the first box that holds anything
// else is refused before anything is written.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/checks.h"
#include "store/tax_table_record.h"

namespace rokuvane {

enum class TaxTableBoxKind {
  kAmount,   // whole yen, shown with "#,##0" (Text1, Text3, Text4, Text5, Text7)
  kPercent,  // a whole percent 0..100, shown plain (Text2, Text6)
  kYear,     // Nen: the year of NenTuki
  kMonth,    // Tuki: its month, without a leading zero
};

struct TaxTableBox {
  std::string name;  // the control's name: "Text1(0)" ... "Text7(4)", "Nen", "Tuki"
  TaxTableBoxKind kind = TaxTableBoxKind::kAmount;
  std::string text;  // what the box shows for the record

  bool operator==(const TaxTableBox&) const = default;
};

inline constexpr Range kTaxPercentRange{0, 100};
inline constexpr Range kValidityYearRange{1, 9999};
inline constexpr Range kValidityMonthRange{1, 12};
// A version needs the month it starts.
inline constexpr char kValidityMissingMessage[] = "有効となる年と月を入力してください。";

// Every box of the record, Text1(0..5), Text2(0..5), Text3(0..5), Text4(0..2), Text5(0..4),
// Text6(0..4), Text7(0..4), Nen, Tuki.
std::vector<TaxTableBox> TaxTableBoxes(const TaxTableRecord& record);

struct TaxTableEntry {
  TaxTableRecord record;    // valid when refused_box is empty
  std::string refused_box;  // the name of the first box refused
  CheckResult check;        // why it was refused
};

// The record the boxes hold: `text_of` gives the text of a box by name. An empty table box is 0;
// grouping commas are ignored. NenTuki is year * 100 + month; a missing or impossible year or
// month is refused, for a version with a broken start month would be chosen for the wrong months.
// The boxes are read in the order of TaxTableBoxes.
TaxTableEntry ReadTaxTableEntry(const std::function<std::string(const std::string& name)>& text_of);

}  // namespace rokuvane
