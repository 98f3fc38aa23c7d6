#pragma once
// The 給与所得の源泉徴収票 (the employee's copy, without マイナンバー): the boxes of the official
// layout, ruled, with each figure, count and name of the employee's year-end adjustment and the
// payer under them. One form a page, at the top of an A4 portrait page.

#include <string_view>
#include <vector>

#include "print/printer.h"
#include "print/year_end_slip.h"

namespace rokuvane {

inline constexpr std::string_view kWithholdingSlipTitle = "給与所得の源泉徴収票";

// The form's size in millimetres, and where it stands on its page.
inline constexpr double kSlipWidth = 186;
inline constexpr double kSlipHeight = 145;
inline constexpr double kSlipLeft = 10;
inline constexpr double kSlipTop = 10;

// Draws the form of `slip` with its top left corner at (`left`, `top`), the printer in
// millimetres: "令和8年分" and `title` over it, `corner` (when not empty) at the right of the title
// line.
void DrawYearEndSlip(Printer& printer, double left, double top, std::string_view title,
                     std::string_view corner, const YearEndSlip& slip, const SlipPayer& payer);

// The page setting of the year-end forms: A4 portrait in millimetres.
void StartYearEndForms(Printer& printer, std::string_view document_name);

// One page per slip, in their order, then the end of the document; false, and nothing printed,
// when there is no slip.
bool PrintWithholdingSlips(Printer& printer, const std::vector<YearEndSlip>& slips,
                           const SlipPayer& payer);

}  // namespace rokuvane
