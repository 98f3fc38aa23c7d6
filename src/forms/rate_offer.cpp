#include "forms/rate_offer.h"

#include "forms/company_form.h"
#include "store/japanese_era.h"

namespace rokuvane {
namespace {

std::string PeriodText(const PublishedPeriod& period, BusinessType type) {
  return EraDateText(period.from) + "から " + RateText(period.Share(type)) + "/1000";
}

}  // namespace

std::string RateOfferQuestion(const std::vector<PublishedPeriod>& periods, BusinessType type,
                              int joined) {
  std::string text;
  if (periods.size() == 1) {
    text = "雇用保険料率（" + PeriodText(periods.front(), type) + "）を追加しますか？";
  } else {
    text = "次の雇用保険料率を追加しますか？";
    for (const PublishedPeriod& period : periods) text += "\n　" + PeriodText(period, type);
  }
  if (joined == 1) {
    text += "\n（期間は10までのため、最も古い2つの期間を1つにまとめ、古い方の料率とします。）";
  } else if (joined > 1) {
    text += "\n（期間は10までのため、最も古い" + std::to_string(joined + 1) +
            "つの期間を1つにまとめ、最も古い料率とします。）";
  }
  return text;
}

std::string ReplaceRatesQuestion(BusinessType type) {
  const std::string name = "「" + BusinessTypeText(type) + "」";
  return "事業の種類が" + name + "に変わりました。\n雇用保険料率を" + name +
         "の公表料率に置き換えますか？";
}

std::string PublishedRateText(const RatePeriod& period, const PublishedInsurance& published,
                              BusinessType type) {
  // A new period has neither its start nor its rate yet: nothing to compare.
  if (period.rate == 0 && StoredRateDate(period.start) == std::nullopt) return {};
  std::optional<CalendarDate> day = StoredRateDate(period.start);
  if (!day) day = StoredRateDate(period.end);
  const PublishedPeriod* shown = nullptr;
  if (day) {
    shown = published.PeriodOn(*day);
  } else if (!published.periods.empty()) {
    shown = &published.periods.back();
  }
  if (shown == nullptr) return {};
  return "公表料率 1000分の" + RateText(shown->Share(type)) + "（" + BusinessTypeText(type) + "）";
}

}  // namespace rokuvane
