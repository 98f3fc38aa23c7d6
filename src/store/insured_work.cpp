#include "store/insured_work.h"

namespace rokuvane {

std::string_view InsuredWorkName(InsuredWorkKind kind) {
  switch (kind) {
    case InsuredWorkKind::kPartTime:
      return "part-time";
    case InsuredWorkKind::kShortTime:
      return "short-time";
    default:
      return "regular";
  }
}

std::optional<InsuredWorkKind> InsuredWorkNamed(std::string_view name) {
  for (InsuredWorkKind kind : kInsuredWorkKinds) {
    if (InsuredWorkName(kind) == name) return kind;
  }
  return std::nullopt;
}

std::string_view InsuredWorkText(InsuredWorkKind kind) {
  switch (kind) {
    case InsuredWorkKind::kPartTime:
      return "パート";
    case InsuredWorkKind::kShortTime:
      return "短時間労働者";
    default:
      return "一般";
  }
}

InsuredWorkKind InsuredWorkOf(const EmployeeDetails& details, std::int16_t code) {
  const std::optional<std::string> value = details.Get(code, kInsuredWorkDetail);
  if (!value) return InsuredWorkKind::kRegular;
  return InsuredWorkNamed(*value).value_or(InsuredWorkKind::kRegular);
}

void SetInsuredWork(EmployeeDetails& details, std::int16_t code, InsuredWorkKind kind) {
  details.Set(code, kInsuredWorkDetail,
              kind == InsuredWorkKind::kRegular ? std::string_view() : InsuredWorkName(kind));
}

}  // namespace rokuvane
