#pragma once
// Stopping a crash-safe rewrite at one of its fault-injection steps, for the tests that find the
// old or the new files afterwards.

#include <functional>
#include <memory>

namespace rokuvane::testing {

template <typename Step>
struct Interruption {
  Step step;
  int occurrence;  // the how-many-th time the step comes (a per-record step comes once a record)
  bool new_file;   // whether the new file is in place at that point
  const char* name;
};

// A hook that calls `stop` when the step comes for the `occurrence`-th time.
template <typename Step>
std::function<void(Step)> StopAt(const Interruption<Step>& at, std::function<void()> stop) {
  auto seen = std::make_shared<int>(0);
  return [at, stop, seen](Step step) {
    if (step == at.step && ++*seen == at.occurrence) stop();
  };
}

}  // namespace rokuvane::testing
