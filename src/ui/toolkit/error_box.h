#pragma once
// The standard error box for unexpected errors, and the guard that shows it at an event
// boundary, so that no exception ends the program.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "store/file_error.h"
#include "ui/toolkit/operator.h"

namespace rokuvane {

inline constexpr std::string_view kErrorBoxTitle = "エラー";
// A print cancelled by the operator or the spooler (error 482) is not shown as an error.
inline constexpr std::string_view kPrintCancelledText = "キャンセルされました。";
// The source named for run-time errors that do not come from a file operation.
inline constexpr std::string_view kProgramErrorSource = "Rokuvane";

// Classic numbers for run-time errors that are not file errors:
// std::bad_alloc 7, std::out_of_range 9, overflow, underflow and range errors 6, any other
// std::exception 5, and anything thrown that is not a std::exception 51.
enum RunTimeErrorNumber : int {
  kErrInvalidCall = 5,
  kErrOverflow = 6,
  kErrOutOfMemory = 7,
  kErrSubscript = 9,
  kErrInternal = 51,
};

// "エラー番号 " + the number with a blank in front ("-" for a negative one) + source +
// " でエラーが発生しました。 " + CR + description.
std::string ErrorBoxText(int number, std::string_view source, std::string_view description);

// The message shown for an error: the error box titled "エラー" with the critical icon, or
// "キャンセルされました。" for a cancelled print. A file the operator named for output that is
// refused or cannot be written is no unexpected error: its message says what and which file
// ("ディスクの空きが足りません: " + file), titled "エラー" with the exclamation icon.
Message ErrorMessage(int number, std::string_view source, std::string_view description);
Message ErrorMessage(const std::exception& error);

void ShowErrorBox(Operator& op, const std::exception& error);
// Inside a catch block: shows the exception being handled. Never throws; when the operator
// itself fails, the error goes to the standard error stream instead.
void ShowCurrentError(Operator& op) noexcept;

// Runs an event handler; an exception it throws is shown with the error box. Returns whether
// the handler ran to its end.
bool Guarded(Operator& op, const std::function<void()>& handler);

}  // namespace rokuvane
