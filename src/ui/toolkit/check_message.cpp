#include "ui/toolkit/check_message.h"

namespace rokuvane {

Message CheckMessage(const CheckResult& result) {
  return {result.message, result.title, MessageButtons::kOk,
          result.critical ? MessageIcon::kCritical : MessageIcon::kNone, DefaultButton::kFirst};
}

bool SayIfRefused(Operator& op, const CheckResult& result) {
  if (!result.passed) op.ShowMessage(CheckMessage(result));
  return result.passed;
}

}  // namespace rokuvane
