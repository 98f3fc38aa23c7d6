#pragma once
// The scripted operator for Qt Tests: every failure fails the running test function, and on
// leaving the test an expectation that was never used fails it too. Include this in tests only:
// it needs the Qt Test library, which the program does not link.

#include <QTest>

#include "support/toolkit/scripted_operator.h"

namespace rokuvane {

class TestOperator : public ScriptedOperator {
 public:
  TestOperator()
      : ScriptedOperator([](const std::string& failure) {
          QTest::qFail(failure.c_str(), "ScriptedOperator", 0);
        }) {}
  ~TestOperator() override {
    // A test that failed already has said what went wrong; the leftovers would only repeat it.
    if (!QTest::currentTestFailed()) VerifyAllUsed();
  }
  TestOperator(const TestOperator&) = delete;
  TestOperator& operator=(const TestOperator&) = delete;
};

}  // namespace rokuvane
