#include "ui/toolkit/error_box.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "store/output_file.h"

namespace rokuvane {
namespace {

// A number as the classic number-to-text conversion writes it: the sign position is a blank
// for zero and positive numbers.
std::string SignedNumberText(int number) {
  std::string text = std::to_string(number);
  if (number >= 0) text.insert(text.begin(), ' ');
  return text;
}

std::string DescriptionOr(const char* what, std::string_view fallback) {
  return what != nullptr && *what != '\0' ? std::string(what) : std::string(fallback);
}

Message MessageForCurrentError() {
  try {
    throw;
  } catch (const std::exception& error) {
    return ErrorMessage(error);
  } catch (...) {
    return ErrorMessage(kErrInternal, kProgramErrorSource, "内部エラーです。");
  }
}

}  // namespace

std::string ErrorBoxText(int number, std::string_view source, std::string_view description) {
  return "エラー番号 " + SignedNumberText(number) + std::string(source) +
         " でエラーが発生しました。 \r" + std::string(description);
}

Message ErrorMessage(int number, std::string_view source, std::string_view description) {
  if (number == kErrPrinter) {
    return {std::string(kPrintCancelledText), "", MessageButtons::kOk, MessageIcon::kNone,
            DefaultButton::kFirst};
  }
  return {ErrorBoxText(number, source, description), std::string(kErrorBoxTitle),
          MessageButtons::kOk, MessageIcon::kCritical, DefaultButton::kFirst};
}

Message ErrorMessage(const std::exception& error) {
  if (const auto* output_error = dynamic_cast<const OutputFileError*>(&error)) {
    return {FileErrorText(*output_error), std::string(kErrorBoxTitle), MessageButtons::kOk,
            MessageIcon::kExclamation, DefaultButton::kFirst};
  }
  if (const auto* file_error = dynamic_cast<const FileError*>(&error)) {
    return ErrorMessage(file_error->number(), file_error->source(), file_error->description());
  }
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    return ErrorMessage(kErrOutOfMemory, kProgramErrorSource, "メモリが不足しています。");
  }
  int number = kErrInvalidCall;
  if (dynamic_cast<const std::out_of_range*>(&error) != nullptr) {
    number = kErrSubscript;
  } else if (dynamic_cast<const std::overflow_error*>(&error) != nullptr ||
             dynamic_cast<const std::underflow_error*>(&error) != nullptr ||
             dynamic_cast<const std::range_error*>(&error) != nullptr) {
    number = kErrOverflow;
  }
  return ErrorMessage(
      number, kProgramErrorSource,
      DescriptionOr(error.what(), "プロシージャの呼び出し、または引数が不正です。"));
}

void ShowErrorBox(Operator& op, const std::exception& error) {
  op.ShowMessage(ErrorMessage(error));
}

void ShowCurrentError(Operator& op) noexcept {
  try {
    op.ShowMessage(MessageForCurrentError());
  } catch (...) {
    // The operator could not show it (out of memory, say): keep running, say it where we can.
    std::fputs("Rokuvane: an error could not be shown\n", stderr);
  }
}

bool Guarded(Operator& op, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (...) {
    ShowCurrentError(op);
    return false;
  }
}

}  // namespace rokuvane
