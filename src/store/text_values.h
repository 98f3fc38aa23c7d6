#pragma once
// The numeric value of a text, the trimming of blanks and the folding of ASCII letters, as every
// layer reads typed and stored texts.

#include <string>
#include <string_view>

namespace rokuvane {

// How NumericValue reads a text. Every reading stops at the first character that does not fit
// and ignores whatever follows ("2001/04/01" -> 2001); a text that does not begin with a number
// reads as 0.
//
// The exponent: the classic Val reads "E" or "D", an optional sign and digits after the digits
// as a power of ten ("1.5E3" -> 1500). Only the year dialog reads texts that way; every other
// reading stops before the letter ("1e5" -> 1), since a date, a version stamp or a piece of a
// time has no exponent. Names such as "inf" or "nan" are never numbers.
struct NumberRules {
  bool leading_blanks = true;    // spaces and tabs before the number are skipped
  bool blanks_anywhere = false;  // spaces, tabs and line feeds are dropped everywhere first
  bool sign = true;              // an optional "+" or "-" before the digits
  bool decimals = true;          // one decimal point and the digits after it
  bool exponent = false;         // "E" or "D", an optional sign and digits (see above)
  // A value too large for a double reads as 0 instead of an infinity of its sign. A value too
  // small reads as 0 either way.
  bool too_large_is_zero = false;
};

// The classic Val as the year dialog reads it: blanks anywhere, sign, decimals, exponent.
inline constexpr NumberRules kClassicVal{
    .blanks_anywhere = true, .exponent = true, .too_large_is_zero = true};
// Leading blanks, sign, digits and decimals: a version stamp or a date.
inline constexpr NumberRules kLeadingDecimal{};
// Leading blanks and digits only: no sign, no decimals.
inline constexpr NumberRules kLeadingWholeNumber{.sign = false, .decimals = false};

// The value of the number `text` begins with, correctly rounded.
double NumericValue(std::string_view text, NumberRules rules = kLeadingDecimal);

// Which characters TrimBlanks takes off both ends. Each of them is a single byte that is never
// the second byte of a double-byte Shift_JIS character, so byte trimming cannot split one.
enum class Blanks {
  kSpaces,             // " "
  kSpacesAndTabs,      // " " and tab
  kSpacesTabsAndNuls,  // " ", tab and NUL, as a hand-edited data line may hold
  kTyped,              // " ", tab, NUL and the full-width space an input method may leave
};

// `text` without the blanks at its start and its end.
std::string_view TrimBlanks(std::string_view text, Blanks blanks = Blanks::kSpaces);

// An ASCII capital letter as its small letter, any other byte as it is: names are compared with
// only the ASCII letters folded.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` begins with `prefix`, ASCII letters compared without regard to case (a key of
// a profile file: "unionrates.2026-03" has the prefix "UnionRates.").
constexpr bool StartsWithAsciiFolded(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  }
  return true;
}

// The text with every control character (below a blank, and DEL) shown as "?": a damaged or
// hostile record must not send terminal escapes to the screen.
std::string ControlCharactersShown(std::string text);

}  // namespace rokuvane
