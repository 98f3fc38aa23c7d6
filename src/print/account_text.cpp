#include "print/account_text.h"

namespace rokuvane {
namespace {

// `value` zero-padded to `digits`, or `digits` blanks for 0.
std::string AccountPart(std::int64_t value, std::size_t digits) {
  if (value == 0) return std::string(digits, ' ');
  std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  std::string text = std::to_string(magnitude);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

}  // namespace

std::string AccountText(std::int64_t bank, std::int64_t branch, std::int64_t type,
                        std::int64_t account) {
  return AccountPart(bank, 4) + "-" + AccountPart(branch, 3) + "-" + AccountPart(type, 1) + "-" +
         AccountPart(account, 7);
}

std::string AccountText(const EmployeeRecord& employee) {
  return AccountText(employee.Kinyu, employee.SitenBan, employee.YokinSyu, employee.KouzaBan);
}

std::string NoAccountText() { return AccountText(0, 0, 0, 0); }

}  // namespace rokuvane
