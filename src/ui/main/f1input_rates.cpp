// The published employment-insurance rates at start-up: the periods of a new company, and the
// offer of a period that a newer release brought and the company's Koyo.dat lacks.

#include <string>
#include <vector>

#include "forms/rate_offer.h"
#include "store/company_settings.h"
#include "store/published_periods.h"
#include "ui/main/f1input.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/session.h"

namespace rokuvane {

std::optional<PublishedInsurance> F1input::ReadShippedInsurance() {
  // Damaged shipped data is the program's fault, not the company's: said, and gone on without.
  std::optional<PublishedInsurance> published;
  Guarded(*session_.op, [&] { published = ReadPublishedInsuranceOf(session_.program_dir); });
  return published;
}

std::vector<RatePeriod> F1input::NewCompanyRatePeriodsOfShippedData() {
  std::vector<RatePeriod> periods;
  if (const std::optional<PublishedInsurance> published = ReadShippedInsurance()) {
    const CompanySettings settings =
        CompanySettings::Read(CompanySettingsPath(session_.year.CompanyPath()));
    periods = NewCompanyRatePeriods(*published, BusinessTypeOf(settings));
  }
  if (periods.empty()) periods = DefaultRatePeriods();
  return periods;
}

std::optional<PublishedRatesOfType> F1input::ShippedRatesOfCompany() {
  std::optional<PublishedInsurance> published = ReadShippedInsurance();
  if (!published) return std::nullopt;
  const CompanySettings settings =
      CompanySettings::Read(CompanySettingsPath(session_.year.CompanyPath()));
  return PublishedRatesOfType{std::move(*published), BusinessTypeOf(settings)};
}

void F1input::OfferPublishedRatePeriods() {
  const std::optional<PublishedInsurance> published = ReadShippedInsurance();
  if (!published) return;
  const std::filesystem::path settings_path = CompanySettingsPath(session_.year.CompanyPath());
  CompanySettings settings = CompanySettings::Read(settings_path);
  const BusinessType type = BusinessTypeOf(settings);
  const std::vector<RatePeriod> periods = ReadRatePeriods(RatePeriodsPath());
  const std::vector<PublishedPeriod> missing =
      MissingPublishedPeriods(periods, *published, type, [&settings](const CalendarDate& start) {
        return RateOfferAnswerOf(settings, start).has_value();
      });
  if (missing.empty()) return;

  const AddedPeriods added = AddPublishedPeriods(periods, missing, type);
  const MessageAnswer answer = session_.op->ShowMessage(
      {MessageLines(RateOfferQuestion(missing, type, added.joined)), "", MessageButtons::kYesNo,
       MessageIcon::kQuestion, DefaultButton::kFirst});
  if (answer != MessageAnswer::kYes && answer != MessageAnswer::kNo) return;
  const bool add = answer == MessageAnswer::kYes;
  // The periods first: should the note of the answer fail, they are in the file and not
  // offered again.
  if (add) WriteRatePeriods(RatePeriodsPath(), added.periods);
  for (const PublishedPeriod& period : missing) {
    SetRateOfferAnswer(settings, period.from,
                       add ? RateOfferAnswer::kAdded : RateOfferAnswer::kDeclined);
  }
  settings.Write(settings_path);
}

}  // namespace rokuvane
