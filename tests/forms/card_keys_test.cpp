#include "forms/card_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rokuvane {
namespace {

struct TypingCase {
  const char* name;
  std::string start_text;
  std::string keys;
  std::string expected_text;
  bool expected_advance;
  bool expected_beep;
};

// Types the keys one by one, as the grid does, stopping at the key that completes a stamp.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class CellTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(CellTyping, TypesDigitsIntoOneCell) {
  const TypingCase& c = GetParam();
  std::string text = c.start_text;
  CellKeyOutcome last;
  for (char key : c.keys) {
    last = ApplyCellKey(text, key, {});
    if (last.store) text = last.text;
  }
  EXPECT_EQ(text, c.expected_text);
  EXPECT_EQ(last.advance, c.expected_advance);
  EXPECT_EQ(last.beep, c.expected_beep);
}

INSTANTIATE_TEST_SUITE_P(
    Digits, CellTyping,
    ::testing::Values(TypingCase{"OneDigit", "", "1", "1", false, false},
                      TypingCase{"ColonAfterTwoDigits", "", "17", "17:", false, false},
                      TypingCase{"ThreeDigits", "", "173", "17:3", false, false},
                      TypingCase{"FullTimeAdvances", "", "1730", "17:30", true, false},
                      TypingCase{"LeadingZero", "", "0930", "09:30", true, false},
                      TypingCase{"HoursAbove24Refused", "", "2500", "", false, true},
                      TypingCase{"MinutesAbove59Refused", "", "1260", "", false, true},
                      TypingCase{"Highest24_59Accepted", "", "2459", "24:59", true, false},
                      TypingCase{"Midnight", "", "0000", "00:00", true, false},
                      TypingCase{"FifthDigitStartsAgain", "08:30", "7", "7", false, false},
                      TypingCase{"FullCellRetyped", "08:30", "1845", "18:45", true, false},
                      TypingCase{"RefusedThenRetyped", "", "25000915", "09:15", true, false},
                      // A one-digit hour with its colon completes at four characters.
                      TypingCase{"ShortStoredTextCompletes", "8:3", "0", "08:30", true, false},
                      TypingCase{"ColonAfterOneDigit", "", "9:00", "09:00", true, false},
                      TypingCase{"ColonAfterTheCellsOwn", "", "09:30", "09:30", true, false},
                      TypingCase{"ColonFirstRefused", "", ":", "", false, true},
                      TypingCase{"SecondColonTakenAsTheFirst", "", "9::", "9:", false, false},
                      TypingCase{"OneDigitHourMinutesAbove59", "", "9:75", "", false, true},
                      TypingCase{"OneDigitHourRetyped", "9:00", "1", "1", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellKeys, DigitChangesTheCardEvenWhenTheTimeIsRefused) {
  CellKeyOutcome refused = ApplyCellKey("25:0", '0', {});
  EXPECT_TRUE(refused.changed);
  EXPECT_TRUE(refused.store);
  EXPECT_EQ(refused.text, "");
  EXPECT_TRUE(refused.beep);
  EXPECT_FALSE(refused.advance);
}

TEST(CellKeys, BackspaceEmptiesTheCell) {
  EXPECT_EQ(ApplyCellKey("17:30", kBackspaceKey, {}),
            (CellKeyOutcome{
                .beep = false, .changed = true, .store = true, .text = "", .advance = false}));
  EXPECT_TRUE(ApplyCellKey("", kBackspaceKey, {}).changed);
}

TEST(CellKeys, OtherKeysOnlyBeep) {
  for (int key : {int('a'), int(' '), int('-'), 27, 9, 0, 127, 0x3000, 0xFF0F, 0xFF21}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(ApplyCellKey("12:", key, {}), (CellKeyOutcome{true, false, false, "", false}));
  }
  // A colon where no hour stands before it.
  for (const char* cell : {"", "12:3", "17:30"}) {
    EXPECT_EQ(ApplyCellKey(cell, ':', {}), (CellKeyOutcome{true, false, false, "", false})) << cell;
  }
  // The colon the cell has already: taken as typed, nothing changes.
  EXPECT_EQ(ApplyCellKey("12:", ':', {}), (CellKeyOutcome{}));
}

TEST(CellKeys, FullWidthDigitsAndColonsCountAsTheirAsciiForms) {
  const struct {
    std::vector<int> keys;
    std::string text;
    bool advance;
  } cases[] = {
      {{0xFF10, 0xFF19, 0xFF13, 0xFF10}, "09:30", true},  // ０９３０
      {{0xFF19, 0xFF1A, 0xFF10, 0xFF10}, "09:00", true},  // ９：００
      {{0xFF11, 0xFF17}, "17:", false},                   // １７
  };
  for (const auto& c : cases) {
    std::string text;
    CellKeyOutcome last;
    for (int key : c.keys) {
      last = ApplyCellKey(text, key, {});
      if (last.store) text = last.text;
    }
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(last.advance, c.advance) << c.text;
    EXPECT_FALSE(last.beep) << c.text;
  }
}

struct EnterCase {
  const char* name;
  bool option;
  int column;
  std::string cell;
  CellKeyOutcome expected;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class EnterKey : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterKey, FillsStandardTimesOnlyWhereAsked) {
  const EnterCase& c = GetParam();
  CellKeyContext context{c.column, c.option, "09:00", "18:00"};
  EXPECT_EQ(ApplyCellKey(c.cell, kEnterKey, context), c.expected);
}

const CellKeyOutcome kJustAdvance{false, false, false, "", true};

INSTANTIATE_TEST_SUITE_P(
    Cases, EnterKey,
    ::testing::Values(
        EnterCase{"ArrivalFilled", true, 1, "", {false, true, true, "09:00", true}},
        EnterCase{"LeavingFilled", true, 4, "", {false, true, true, "18:00", true}},
        EnterCase{"GoingOutOnlyMoves", true, 2, "", kJustAdvance},
        EnterCase{"ComingBackOnlyMoves", true, 3, "", kJustAdvance},
        EnterCase{"FilledArrivalKept", true, 1, "08:30", kJustAdvance},
        EnterCase{"PartlyTypedArrivalFinished", true, 1, "08:", {false, true, true, "08:00", true}},
        EnterCase{"ThreeDigitsFinished", false, 2, "90:0", {false, true, true, "09:00", true}},
        EnterCase{"HourAloneFinished", false, 3, "9", {false, true, true, "09:00", true}},
        EnterCase{"HourWithColonFinished", false, 4, "9:", {false, true, true, "09:00", true}},
        EnterCase{
            "ThreeDigitsOfAnHourAndMinutes", false, 1, "12:3", {false, true, true, "01:23", true}},
        EnterCase{"PartThatIsNoTimeRefused", true, 1, "25:", {true, true, true, "", false}},
        EnterCase{"ThreeDigitsAbove59Refused", false, 1, "97:5", {true, true, true, "", false}},
        // A stamp of an older file is passed over as it is.
        EnterCase{"OneDigitHourStampPassedOver", true, 1, "8:30", kJustAdvance},
        EnterCase{"WithoutOptionOnlyMoves", false, 1, "", kJustAdvance},
        EnterCase{"WithoutOptionLeavingOnlyMoves", false, 4, "", kJustAdvance}),
    [](const auto& info) { return std::string(info.param.name); });

struct UndatedRowCase {
  const char* name;
  std::string cell;
  int column;
  int key;
  CellKeyOutcome expected;
};

void PrintTo(const UndatedRowCase& c, std::ostream* os) { *os << c.name; }

class UndatedRow : public ::testing::TestWithParam<UndatedRowCase> {};

TEST_P(UndatedRow, TakesNoStampButLetsOneBeDeleted) {
  const UndatedRowCase& c = GetParam();
  CellKeyContext context{c.column, true, "09:00", "18:00"};
  context.row_has_date = false;
  EXPECT_EQ(ApplyCellKey(c.cell, c.key, context), c.expected);
}

const CellKeyOutcome kRefusedKey{true, false, false, "", false};

INSTANTIATE_TEST_SUITE_P(
    Cases, UndatedRow,
    ::testing::Values(
        UndatedRowCase{"DigitRefused", "", 1, '0', kRefusedKey},
        UndatedRowCase{"DigitIntoOldStampRefused", "09:00", 1, '1', kRefusedKey},
        UndatedRowCase{"EnterFillsNothing", "", 1, kEnterKey, {true, false, false, "", true}},
        UndatedRowCase{
            "EnterLeavingFillsNothing", "", 4, kEnterKey, {true, false, false, "", true}},
        UndatedRowCase{"EnterGoingOutOnlyMoves", "", 2, kEnterKey, kJustAdvance},
        UndatedRowCase{"EnterKeepsAPartOfAnOldStamp", "9:", 1, kEnterKey, kJustAdvance},
        UndatedRowCase{"ColonRefused", "9", 1, ':', kRefusedKey},
        UndatedRowCase{
            "BackspaceDeletesOldStamp", "09:00", 1, kBackspaceKey, {false, true, true, "", false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows without a date in a period: closing day 20, March of a non-leap year. Rows 9-11 of the
// first grid are 29-31 February.
RowHasDate DatesExcept(std::set<std::pair<int, int>> dateless) {
  return [dateless](int tab, int row) { return !dateless.count({tab, row}); };
}

struct AdvanceCase {
  const char* name;
  CellPosition from;
  int dan;
  std::set<std::pair<int, int>> dateless;
  CellAdvance expected;
};

void PrintTo(const AdvanceCase& c, std::ostream* os) { *os << c.name; }

class Advance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(Advance, MovesTheCursor) {
  const AdvanceCase& c = GetParam();
  EXPECT_EQ(AdvanceCell(c.from, c.dan, DatesExcept(c.dateless)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Advance,
    ::testing::Values(
        AdvanceCase{"NextColumn", {0, 3, 1}, 16, {}, {{}, {0, 3, 2}}},
        AdvanceCase{"ColumnFourToNextRow", {0, 3, 4}, 16, {}, {{3}, {0, 4, 1}}},
        AdvanceCase{"LastRowOfFirstGrid16", {0, 16, 4}, 16, {}, {{16}, {1, 1, 1}}},
        AdvanceCase{"LastRowOfFirstGrid15", {0, 15, 4}, 15, {}, {{15}, {1, 1, 1}}},
        AdvanceCase{"LastRowOfSecondGrid15", {1, 15, 4}, 16, {}, {{15}, {0, 1, 1}}},
        AdvanceCase{"LastRowOfSecondGrid16", {1, 16, 4}, 15, {}, {{16}, {0, 1, 1}}},
        AdvanceCase{"SecondGridMidRow", {1, 15, 4}, 15, {}, {{15}, {1, 16, 1}}},
        AdvanceCase{"DatelessRowsPassedOver",
                    {0, 8, 4},
                    15,
                    {{0, 9}, {0, 10}, {0, 11}},
                    {{8, 9, 10, 11}, {0, 12, 1}}},
        AdvanceCase{"DatelessRowsAtTheEndOfTheSecondGrid",
                    {1, 13, 4},
                    16,
                    {{1, 14}, {1, 15}},
                    {{13, 14, 15}, {0, 1, 1}}},
        AdvanceCase{"CursorInADatelessRowLeavesIt",
                    {0, 9, 1},
                    15,
                    {{0, 9}, {0, 10}},
                    {{9, 10}, {0, 11, 1}}},
        AdvanceCase{"RowBeyondTheFirstGridGoesOn", {0, 16, 2}, 15, {}, {{}, {1, 1, 1}}},
        AdvanceCase{"OutOfRangePositionIsHeldInside", {0, 40, 9}, 16, {}, {{16}, {1, 1, 1}}},
        AdvanceCase{"DamagedRowCountCountsAs16", {0, 16, 4}, 99, {}, {{16}, {1, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Advance, WithoutAnyDateGoesToTheOtherGrid) {
  CellAdvance advance = AdvanceCell({0, 1, 1}, 16, [](int, int) { return false; });
  EXPECT_EQ(advance.to, (CellPosition{1, 1, 1}));
  std::vector<int> all_rows;
  for (int r = 1; r <= 16; ++r) all_rows.push_back(r);
  EXPECT_EQ(advance.finished_rows, all_rows);
}

}  // namespace
}  // namespace rokuvane
