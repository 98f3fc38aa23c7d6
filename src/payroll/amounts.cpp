#include "payroll/amounts.h"

#include <string_view>

namespace rokuvane {
namespace {

constexpr std::string_view kYen = "円";
constexpr std::size_t kYenColumns = 2;  // a full-width character

// Pads on the left so that a text of `columns` columns fills `width`; never cuts.
std::string PadLeft(std::string text, std::size_t columns, std::size_t width) {
  if (columns < width) text.insert(0, width - columns, ' ');
  return text;
}

std::string FormatAmountIn(std::int64_t yen, std::size_t width) {
  std::string amount = FormatAmount(yen);
  const std::size_t columns = amount.size();  // the amount is ASCII
  return PadLeft(std::move(amount), columns, width);
}

std::string FormatYen(std::int64_t yen, std::size_t width) {
  std::string amount = FormatAmount(yen);
  std::size_t columns = amount.size() + kYenColumns;  // the amount itself is ASCII
  return PadLeft(amount + std::string(kYen), columns, width);
}

}  // namespace

std::string FormatAmount(std::int64_t yen) {
  // Work on the magnitude as unsigned so that the most negative value has one too.
  std::uint64_t magnitude =
      yen < 0 ? ~static_cast<std::uint64_t>(yen) + 1 : static_cast<std::uint64_t>(yen);
  std::string digits = std::to_string(magnitude);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return yen < 0 ? "-" + text : text;
}

std::string FormatAmount9(std::int64_t yen) { return FormatAmountIn(yen, 9); }

std::string FormatAmount10(std::int64_t yen) { return FormatAmountIn(yen, 10); }

std::string FormatYen10(std::int64_t yen) { return FormatYen(yen, 10); }

std::string FormatYen11(std::int64_t yen) { return FormatYen(yen, 11); }

std::string FormatYen12(std::int64_t yen) { return FormatYen(yen, 12); }

}  // namespace rokuvane
