#pragma once
// How a window tells the operator that a check of the forms layer refused what a box holds: its
// message and title in an OK box, with the critical icon where the check asks for it.

#include "forms/checks.h"
#include "ui/toolkit/operator.h"

namespace rokuvane {

Message CheckMessage(const CheckResult& result);

// Shows the message of a refused check; returns whether the check passed.
bool SayIfRefused(Operator& op, const CheckResult& result);

}  // namespace rokuvane
