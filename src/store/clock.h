#pragma once
// The clock seam: the program asks a Clock for today and now; tests and the command-line tool
// give it a fixed moment.

#include "store/datetime.h"

namespace rokuvane {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
  CalendarDate Today() const { return Now().date; }
};

// Local time of the machine.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime now) : now_(now) {}
  explicit FixedClock(CalendarDate today) : now_{today, 0, 0, 0} {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now; }

 private:
  DateTime now_;
};

}  // namespace rokuvane
