#include "payroll/card_times.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/card_record.h"
#include "store/fixed_text.h"
#include "support/odd_times.h"

namespace rokuvane {
namespace {

// Bytes that read differently as a text than as they stand: blanks, digits and ":" as code
// page 932 has them, lead and trail bytes of double-byte characters (full-width digits and
// colon among them), half-width katakana, bytes no character starts with.
constexpr std::uint8_t kFieldBytes[] = {' ',  '\0', '0',  '1',  '5',  '9',  ':',  'a',
                                        0x5C, 0x7E, 0x80, 0x81, 0x46, 0x82, 0x4F, 0x57,
                                        0xA0, 0xB1, 0xDF, 0xE0, 0xEA, 0xFC, 0xFD, 0xFF};

Bytes RandomField(std::mt19937& random, std::size_t width) {
  Bytes field(width);
  for (auto& byte : field) byte = kFieldBytes[random() % std::size(kFieldBytes)];
  return field;
}

std::string Shown(ByteView bytes) {
  std::string shown;
  for (const std::uint8_t byte : bytes) shown += std::to_string(byte) + " ";
  return shown;
}

// What the computation reads from a field's bytes is what it reads from the text they decode
// to, for any bytes.
TEST(ReadTimeBytesTest, ReadsWhatTheDecodedTextReads) {
  std::vector<std::string> notable = {
      "08:30",
      " 8:30",
      "8:30 ",
      "     ",
      std::string(5, '\0'),
      std::string("12\0"
                  "30",
                  5),
      "24:00",
      ":::::",
      "\xff\xff\xff\xff\xff",
  };
  notable.insert(notable.end(), testing::OddTimeFields().begin(), testing::OddTimeFields().end());
  for (const std::string& text : notable) {
    const Bytes field(text.begin(), text.end());
    ASSERT_EQ(field.size(), kCardTimeWidth);
    EXPECT_EQ(ReadTimeBytes(field), ReadTime(GetFixedText(field, 0, field.size()))) << Shown(field);
  }
  std::mt19937 random(31);
  for (int i = 0; i < 200000; ++i) {
    const Bytes field = RandomField(random, i % 4 == 0 ? random() % 9 : kCardTimeWidth);
    ASSERT_EQ(ReadTimeBytes(field), ReadTime(GetFixedText(field, 0, field.size()))) << Shown(field);
  }
}

TEST(ReadTimeBytesTest, TheTimesOfATextAreItsMinutesAndItsColon) {
  EXPECT_EQ(ReadTime(FixedText("08:30")), (TimeReading{510, true}));
  EXPECT_EQ(ReadTime(FixedText("0830")), (TimeReading{480 + 0, false}));
  EXPECT_EQ(ReadTime(FixedText("")), (TimeReading{0, false}));
  EXPECT_EQ(ReadTime(FixedText("：")), (TimeReading{0, false}));  // a full-width colon is none
}

// A record whose time texts and deduction names hold any of the bytes above.
Bytes RecordWithOddTimes(unsigned seed) {
  std::mt19937 random(seed);
  Bytes record(kCardRecordSize);
  for (auto& byte : record) byte = static_cast<std::uint8_t>(random());
  const auto put = [&](ByteView view) {
    const Bytes field = RandomField(random, view.size());
    std::copy(field.begin(), field.end(),
              record.begin() + static_cast<std::ptrdiff_t>(view.data() - record.data()));
  };
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 0; r < kCardRows; ++r) {
      for (int c = 0; c < kCardColumns; ++c) put(DakokuBytes(record, h, r, c));
    }
  }
  for (int i = 0; i < 5; ++i) put(CardTimeBytes(record, CardTimeText::kTi, i));
  put(CardTimeBytes(record, CardTimeText::kTeiST));
  put(CardTimeBytes(record, CardTimeText::kTeiEN));
  for (int i = 0; i < 8; ++i) {
    put(CardTimeBytes(record, CardTimeText::kKyuST, i));
    put(CardTimeBytes(record, CardTimeText::kKyuEN, i));
  }
  for (int i = 0; i < 3; ++i) put(SajiNeBytes(record, i));
  return record;
}

TEST(CardTimesTest, TheRecordsBytesGiveWhatTheDecodedCardGives) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const Bytes record = RecordWithOddTimes(seed);
    const CardRecord card = DecodeCardRecord(record);
    const CardTimes from_texts(card);
    const CardTimes from_bytes = CardTimes::OfRecord(record);
    for (int h = 0; h < kCardTables; ++h) {
      for (int r = 0; r < kCardRows; ++r) {
        for (int c = 0; c < kCardColumns; ++c) {
          ASSERT_EQ(from_bytes.DayCell(h, r, c), from_texts.DayCell(h, r, c)) << h << r << c;
        }
      }
    }
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(from_bytes.WorkTime(CardTimeText::kTi, i),
                from_texts.WorkTime(CardTimeText::kTi, i));
    }
    for (const CardTimeText field : {CardTimeText::kTeiST, CardTimeText::kTeiEN}) {
      EXPECT_EQ(from_bytes.WorkTime(field), from_texts.WorkTime(field));
    }
    for (int i = 0; i < 8; ++i) {
      for (const CardTimeText field : {CardTimeText::kKyuST, CardTimeText::kKyuEN}) {
        EXPECT_EQ(from_bytes.WorkTime(field, i), from_texts.WorkTime(field, i)) << i;
      }
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(from_bytes.DeductionAtArrival(i), from_texts.DeductionAtArrival(i)) << i;
    }
  }
}

TEST(CardTimesTest, ADeductionIsTakenAtArrivalOnlyAfterAPlainPlus) {
  struct Case {
    std::string name;  // code page 932 bytes
    bool at_arrival;
  };
  const Case cases[] = {
      {"+\x92\xa9\x97\xe7", true},  // "+朝礼"
      {"+", true},
      {"-\x90\xb4\x91\x7c", false},  // "-清掃"
      {"", false},
      {" +", false},
      {std::string("\0+", 2), false},
      {"\x81\x7b\x92\xa9", false},  // "＋朝礼": a full-width plus is none
      {"\xb1+", false},
      {"\x80+", false},
      {"\x92\xa9\x97\xe7", false},
  };
  for (const Case& c : cases) {
    Bytes record(kCardRecordSize, ' ');
    for (int i = 0; i < 3; ++i) {
      const ByteView name = SajiNeBytes(record, i);
      std::copy(c.name.begin(), c.name.end(),
                record.begin() + static_cast<std::ptrdiff_t>(name.data() - record.data()));
    }
    const CardRecord card = DecodeCardRecord(record);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(CardTimes::OfRecord(record).DeductionAtArrival(i), c.at_arrival)
          << Shown(Bytes(c.name.begin(), c.name.end()));
      EXPECT_EQ(CardTimes(card).DeductionAtArrival(i), c.at_arrival);
    }
  }
}

TEST(CardTimesTest, OnlyAWholeRecordIsReadAndOnlyItsOwnFields) {
  EXPECT_THROW(CardTimes::OfRecord(Bytes(kCardRecordSize - 1)), std::invalid_argument);
  const Bytes record(kCardRecordSize);
  const CardRecord card;
  for (const CardTimes& times : {CardTimes::OfRecord(record), CardTimes(card)}) {
    EXPECT_THROW(times.DayCell(2, 1, 1), std::out_of_range);
    EXPECT_THROW(times.WorkTime(CardTimeText::kTi, 5), std::out_of_range);
    EXPECT_THROW(times.WorkTime(CardTimeText::kTeiEN, 1), std::out_of_range);
    EXPECT_THROW(times.DeductionAtArrival(3), std::out_of_range);
  }
}

}  // namespace
}  // namespace rokuvane
