#include "print/payment_report.h"

#include <algorithm>
#include <utility>

#include "payroll/amounts.h"
#include "print/form_boxes.h"
#include "print/withholding_slip.h"
#include "store/japanese_era.h"

namespace rokuvane {
namespace {

constexpr double kTitleSize = 14;
constexpr double kAddresseeSize = 12;
constexpr double kRowLabelSize = 9;
constexpr double kRowValueSize = 10;
constexpr double kTableTop = 30;
constexpr double kRowHeight = 10;
constexpr double kLabelColumn = 62;

constexpr std::string_view kNoMunicipality = "（提出先の市区町村の登録がありません）";

void PrintSummary(Printer& printer, const MunicipalityReport& report, std::size_t all_slips,
                  const SlipPayer& payer) {
  FormBoxes box(printer, kSlipLeft, kSlipTop);
  const int year = report.slips.front()->input.year;
  const std::string era_year = EraYearText(year);
  box.CentredText(0, 8, kSlipWidth, era_year + "分　" + std::string(kPaymentSummaryTitle),
                  kTitleSize);
  const std::string addressee =
      report.municipality.empty() ? std::string(kNoMunicipality) : report.municipality + "長　殿";
  box.Text(0, 20, kSlipWidth, addressee, kAddresseeSize, kMinchoFont);

  const std::pair<std::string_view, std::string> rows[] = {
      {"提出先市区町村", report.municipality},
      {"給与の支払期間", era_year + "1月分から12月分まで"},
      {"給与支払者の住所（所在地）", payer.address},
      {"給与支払者の氏名又は名称", payer.name},
      {"電話", payer.telephone},
      {"連絡者", payer.contact},
      {"受給者総人員", std::to_string(all_slips) + "人"},
      {"報告人員", std::to_string(report.slips.size()) + "人"},
      {"支払金額の合計", FormatAmount(report.pay) + "円"},
      {"源泉徴収税額の合計", FormatAmount(report.tax) + "円"},
  };
  const double bottom = kTableTop + kRowHeight * std::size(rows);
  box.Frame(0, kTableTop, kSlipWidth, bottom - kTableTop, FormBoxes::kFrameWidth);
  box.Rule(kLabelColumn, kTableTop, kLabelColumn, bottom);
  double y = kTableTop;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    if (i > 0) box.Rule(0, y, kSlipWidth, y);
    const double line_bottom = y + kRowHeight - 3.3;
    box.Text(1, line_bottom, kLabelColumn - 2, rows[i].first, kRowLabelSize, kMinchoFont);
    // The counts and sums are figures; the rest names.
    if (i >= 6) {
      box.Figure(kLabelColumn, line_bottom, kSlipWidth - kLabelColumn - 4, rows[i].second,
                 kRowValueSize);
    } else {
      box.Text(kLabelColumn + 2, line_bottom, kSlipWidth - kLabelColumn - 4, rows[i].second,
               kRowValueSize, i == 1 || i == 4 ? kGothicFont : kMinchoFont);
    }
    y += kRowHeight;
  }
}

}  // namespace

std::vector<MunicipalityReport> ReportsByMunicipality(const std::vector<YearEndSlip>& slips) {
  std::vector<MunicipalityReport> reports;
  for (const YearEndSlip& slip : slips) {
    auto report = std::find_if(reports.begin(), reports.end(), [&slip](const auto& r) {
      return r.municipality == slip.municipality;
    });
    if (report == reports.end()) {
      reports.push_back(MunicipalityReport{slip.municipality, {}, 0, 0});
      report = reports.end() - 1;
    }
    const SlipFigures figures = SlipFiguresOf(slip);
    report->slips.push_back(&slip);
    report->pay += figures.pay;
    report->tax += figures.tax;
  }
  return reports;
}

bool PrintPaymentReports(Printer& printer, const std::vector<YearEndSlip>& slips,
                         const SlipPayer& payer) {
  if (slips.empty()) return false;
  StartYearEndForms(printer, kPaymentReportTitle);
  for (const MunicipalityReport& report : ReportsByMunicipality(slips)) {
    PrintSummary(printer, report, slips.size(), payer);
    printer.NewPage();
    const std::string corner =
        "提出先　" +
        (report.municipality.empty() ? std::string(kNoMunicipality) : report.municipality);
    for (const YearEndSlip* slip : report.slips) {
      DrawYearEndSlip(printer, kSlipLeft, kSlipTop, kPaymentDetailTitle, corner, *slip, payer);
      printer.NewPage();
    }
  }
  printer.EndDoc();
  return true;
}

}  // namespace rokuvane
