#pragma once
// Numbers and times the way people type them: full-width digits from an input method, and a
// time written with or without its colon. The boxes and the card grid turn what was typed into
// the texts their checks and the record expect; what cannot be read stays as typed, for the
// check to report.

#include <optional>
#include <string>
#include <string_view>

namespace rokuvane {

// The full-width digits "０".."９" and the signs "：", "，", "．", "／", "－", "＋" and the minus
// sign "−" as their ASCII forms; every other character stays as it is.
std::string HalfWidthDigits(std::string_view text);

// The "hh:mm" text of a time as typed (after HalfWidthDigits; blanks around it ignored):
// - hours and minutes around a colon, one or two digits each ("9:00", "09:00", "7:5");
// - three or four digits, the last two the minutes ("900", "0900", "1730"), also with the colon
//   a time box puts after the first two ("90:0" of typing 9, 0, 0); three digits whose last two
//   would be no minutes are two of hours and one of minutes ("180" and "18:0" give 18:00);
// - hours alone ("9", "17:").
// The hours are given two digits and not held to any clock (a 48-hour box takes 36:00); the
// checks judge the result. The empty text stays empty; nullopt for anything else.
std::optional<std::string> TypedTimeText(std::string_view text);

// A time box's text after a change: HalfWidthDigits; a colon typed right after the box's own
// colon is dropped ("09::" -> "09:"); digits get their colon after the first two ("09" ->
// "09:", "0830" pasted or committed at once -> "08:30"), so typing 0830 gives 08:30 and 9:00
// stays 9:00.
std::string ShapeTimeBoxText(std::string_view text);

}  // namespace rokuvane
