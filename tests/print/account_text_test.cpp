#include "print/account_text.h"

#include <gtest/gtest.h>

namespace rokuvane {
namespace {

struct AccountCase {
  std::int64_t bank, branch, type, account;
  const char* text;
};

TEST(AccountText, PadsEachPartWithZerosAndBlanksAZeroPart) {
  const AccountCase cases[] = {
      {123, 45, 1, 9876, "0123-045-1-0009876"},
      {9999, 999, 2, 9999999, "9999-999-2-9999999"},
      {0, 0, 0, 0, "    -   - -       "},
      {1, 0, 1, 0, "0001-   -1-       "},
      {0, 45, 0, 9876, "    -045- -0009876"},
      // Numbers wider than their part (a damaged record) are kept whole.
      {12345, 1000, 10, 12345678, "12345-1000-10-12345678"},
      {-5, 45, 1, 9876, "-0005-045-1-0009876"},
  };
  for (const AccountCase& c : cases) {
    EXPECT_EQ(AccountText(c.bank, c.branch, c.type, c.account), c.text);
  }
  EXPECT_EQ(NoAccountText(), "    -   - -       ");
}

TEST(AccountText, TakesTheEmployeesBankFields) {
  EmployeeRecord employee;
  employee.Kinyu = 123;
  employee.SitenBan = 45;
  employee.YokinSyu = 1;
  employee.KouzaBan = 9876;
  EXPECT_EQ(AccountText(employee), "0123-045-1-0009876");
}

}  // namespace
}  // namespace rokuvane
