#pragma once
// What the main window and the rate periods dialog say about the published employment-insurance
// rates: the question that offers a company the periods its Koyo.dat lacks, and the published
// rate beside one of the company's periods.

#include <string>
#include <vector>

#include "store/company_settings.h"
#include "store/datetime.h"
#include "store/published_insurance.h"
#include "store/rate_files.h"

namespace rokuvane {

// "雇用保険料率（令和8年4月1日から 5/1000）を追加しますか？" for one period; for several, one line
// each after "次の雇用保険料率を追加しますか？". When the file had to join its oldest periods to
// keep ten, a last line says so. Lines are separated by LF.
std::string RateOfferQuestion(const std::vector<PublishedPeriod>& periods, BusinessType type,
                              int joined);

// Registering the company master with another business type: the question when Koyo.dat is
// the published periods of the type before, and the word when it was edited.
std::string ReplaceRatesQuestion(BusinessType type);
inline constexpr char kCheckRatesMessage[] =
    "事業の種類が変わりました。雇用保険料率は変更していません。\n"
    "「設定」で雇用保険料率を確認してください。";

// The published rates the rate periods dialog shows beside the company's, of its business type.
struct PublishedRatesOfType {
  PublishedInsurance published;
  BusinessType type = BusinessType::kGeneral;
};

// What the rate periods dialog shows beside the company's period: the published share of the
// company's business type on the period's first day (on its last day for a first period without
// a start; the latest for a period without either), as "公表料率 1000分の5（一般の事業）"; empty
// when no published period covers that day, and for a new period without start and rate.
std::string PublishedRateText(const RatePeriod& period, const PublishedInsurance& published,
                              BusinessType type);

}  // namespace rokuvane
