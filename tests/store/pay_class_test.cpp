/*
 * Checks the link between the pay class numbers kept in the files, their enum values and the names
 * shown; a number outside 0 to 2 has an empty name.
 */
#include "store/pay_class.h"

#include <gtest/gtest.h>

namespace rokuvane {
namespace {

TEST(PayClassTest, NamesEachStoredClass) {
  const struct {
    std::int16_t ku;
    std::string_view name;
  } cases[] = {{0, "固定給"}, {1, "日給"}, {2, "時給"}, {3, ""}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(PayClassName(c.ku), c.name) << c.ku;
}

TEST(PayClassTest, StoresTheFileValues) {
  // Existing files hold these numbers, so reordering the enum must not change them.
  EXPECT_EQ(KuOf(PayClass::kFixed), 0);
  EXPECT_EQ(KuOf(PayClass::kDaily), 1);
  EXPECT_EQ(KuOf(PayClass::kHourly), 2);
  EXPECT_EQ(PayClassOf(2), PayClass::kHourly);
}

}  // namespace
}  // namespace rokuvane
