#include "store/upgrade_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "store/card_record.h"
#include "store/employee_record.h"
#include "support/old_layouts.h"

namespace rokuvane {
namespace {

using testing::AsString;
using testing::OldCard;
using testing::OldCardRecord;
using testing::OldEmployee;
using testing::OldEmployeeRecord;

constexpr double kNow = 45413.4375;  // 2024-05-01 10:30

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

void PutSpaces(Bytes& bytes, std::size_t offset, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = ' ';
}

// The current employee record an old one becomes, built field by field at the offsets of the
// current layout: everything the old layout lacks is zero unless the upgrade gives it a value.
Bytes ExpectedEmployee(const std::string& old, std::int32_t account, const BankData& bank,
                       const std::array<std::int32_t, 5>& kkyu) {
  Bytes b(kEmployeeRecordSize, 0);
  std::copy(old.begin(), old.end(), b.begin());
  PutRaw(b, 316, 3, "131");
  for (std::size_t k = 0; k < 5; ++k) PutInt32(b, 419 + 4 * k, kkyu[k]);
  PutInt16(b, 439, bank.Kinyu);
  testing::PutOldText(b, 441, 15, bank.Ginkou);
  PutInt16(b, 456, bank.SitenBan);
  testing::PutOldText(b, 458, 15, bank.SitenMei);
  PutInt16(b, 473, bank.YokinSyu);
  PutInt32(b, 475, account);
  PutSpaces(b, 479, 30);  // YokinSya
  PutSpaces(b, 509, 60);  // KyuST(2..7), KyuEN(2..7)
  PutFloat64(b, 569, kNow);
  PutSpaces(b, 613, 155);  // Spare2
  return b;
}

// The premium defaults and the blank areas that every upgraded card gets.
void PutCardDefaults(Bytes& b) {
  PutRaw(b, 1443, 3, "131");
  PutInt16(b, 1792, 2500);  // ZanWari
  PutInt16(b, 1796, 480);   // ZanJitu
  PutInt16(b, 1798, 1020);  // ZanFun
  PutInt16(b, 1802, 2500);  // SinWari
  PutInt16(b, 1804, 1320);  // SinWariST
  PutInt16(b, 1806, 300);   // SinWariEN
  PutSpaces(b, 1908, 140);  // Spare2
}

Bytes ExpectedCard(const std::string& old, const std::array<std::int32_t, 5>& kkyu,
                   bool koutu_niti_15) {
  Bytes b(kCardRecordSize, 0);
  std::copy(old.begin(), old.end(), b.begin());
  PutCardDefaults(b);
  if (koutu_niti_15) PutInt16(b, 1542, 15);
  for (std::size_t k = 0; k < 5; ++k) PutInt32(b, 1620 + 4 * k, kkyu[k]);
  PutSpaces(b, 1642, 60);  // KyuST(2..7), KyuEN(2..7)
  PutFloat64(b, 1702, kNow);
  return b;
}

TEST(UpgradeStampTest, EachStampNamesItsLayout) {
  struct Case {
    std::string stamp;
    StampVerdict employee;
    std::size_t employee_size;  // 0: none
    StampVerdict card;
    std::size_t card_size;
  };
  const Case cases[] = {
      {"131", StampVerdict::kCurrent, 0, StampVerdict::kCurrent, 0},
      {"100", StampVerdict::kCurrent, 0, StampVerdict::kCurrent, 0},
      {"099", StampVerdict::kCurrent, 0, StampVerdict::kCurrentSize, 0},
      {"098", StampVerdict::kOlderLayout, 419, StampVerdict::kOlderLayout, 1544},
      {"097", StampVerdict::kOlderLayout, 419, StampVerdict::kOlderLayout, 1544},
      {"096", StampVerdict::kOlderLayout, 401, StampVerdict::kOlderLayout, 1524},
      {"095", StampVerdict::kOldestOrUnknown, 316, StampVerdict::kOldestOrUnknown, 1443},
      {"132", StampVerdict::kOldestOrUnknown, 316, StampVerdict::kOldestOrUnknown, 1443},
      {"200", StampVerdict::kOldestOrUnknown, 316, StampVerdict::kOldestOrUnknown, 1443},
      {std::string(3, '\0'), StampVerdict::kOldestOrUnknown, 316, StampVerdict::kOldestOrUnknown,
       1443},
      // The code 49 of a second old record followed by its name: no stamp, though "1" + NUL +
      // anything lies between "099" and "131" as a text.
      {std::string("1\0\x8e", 3), StampVerdict::kOldestOrUnknown, 316,
       StampVerdict::kOldestOrUnknown, 1443},
      {"12 ", StampVerdict::kOldestOrUnknown, 316, StampVerdict::kOldestOrUnknown, 1443},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stamp));
    const StampReading employee = ReadEmployeeStamp(c.stamp);
    EXPECT_EQ(employee.verdict, c.employee);
    EXPECT_EQ(employee.layout ? employee.layout->record_size : 0, c.employee_size);
    const StampReading card = ReadCardStamp(c.stamp);
    EXPECT_EQ(card.verdict, c.card);
    EXPECT_EQ(card.layout ? card.layout->record_size : 0, c.card_size);
  }
}

TEST(UpgradeLayoutTest, BackupNamesFollowTheLayouts) {
  EXPECT_STREQ(kEmployeeLayout419.backup_name, "Jyugyo.097");
  EXPECT_STREQ(kEmployeeLayout401.backup_name, "Jyugyo.096");
  EXPECT_STREQ(kEmployeeLayout316.backup_name, "Jyugyo.095");
  EXPECT_STREQ(kCardLayout1544.backup_name, "CaData.097");
  EXPECT_STREQ(kCardLayout1524.backup_name, "CaData.096");
  EXPECT_STREQ(kCardLayout1443.backup_name, "CaData.095");
}

TEST(AccountNumberTest, TheFirstRunOfDigitsFullWidthOrNot) {
  struct Case {
    const char* kouza;
    std::int32_t number;
  };
  const Case cases[] = {
      {"口座 １２３４５６７", 1234567},
      {"口座", 0},
      {"", 0},
      {"1", 1},
      {"１", 1},
      {"普通 0012345 名義 678", 12345},
      {"１2３4", 1234},            // full-width and half-width digits make one run
      {"ﾐｽﾞﾎ 123-4567", 123},      // the run ends at the hyphen
      {"1234567  \0\0", 1234567},  // trailing blanks and NULs are no part of it
      {"2147483647", 2147483647},
      {"2147483648", 0},  // does not fit: treated as none
      {"99999999999999999999", 0},
      {"口座番号：７６５", 765},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kouza);
    EXPECT_EQ(AccountNumberFromKouza(c.kouza), c.number);
  }
}

TEST(HolidayAmountTest, WeekdayAmountTimesThePremiumToTheNearestEvenYen) {
  struct Case {
    std::int32_t kyu;
    float percent;
    std::int32_t amount;
  };
  const Case cases[] = {
      {1000, 25.0f, 1250},
      {1000, 12.5f, 1125},
      {1000, 0.0f, 1000},
      {0, 25.0f, 0},
      {4, 12.5f, 4},        // 4.5: halves go to the even yen
      {12, 12.5f, 14},      // 13.5 -> 14
      {15, 10.0f, 16},      // 16.5 -> 16, though 1.1 is no binary fraction
      {1001, 25.0f, 1251},  // 1251.25
      {-1000, 25.0f, -1250},
      {1000, std::numeric_limits<float>::quiet_NaN(), 0},
      {1000, std::numeric_limits<float>::infinity(), 0},
      {2000000000, 100.0f, 0},  // passes int32: a damaged value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kyu) + " at " + std::to_string(c.percent) + "%");
    EXPECT_EQ(HolidayAmount(c.kyu, c.percent), c.amount);
  }
}

TEST(ConvertEmployeeTest, The316ByteLayoutKeepsItsBytesAndPaysHolidaysAsWeekdays) {
  OldEmployee e;
  e.kyu = {1000, 1100, 1200, 1300, 1400, 0};
  e.need = 1;
  const std::string old = OldEmployeeRecord(e, 316);
  ASSERT_EQ(old.size(), 316u);
  const Bytes converted = ConvertEmployeeRecord(ToBytes(old), kEmployeeLayout316, {}, kNow);
  EXPECT_EQ(AsString(converted),
            AsString(ExpectedEmployee(old, 0, BankData{}, {1000, 1100, 1200, 1300, 1400})));
}

TEST(ConvertEmployeeTest, The401And419ByteLayoutsTakeTheHolidayPremium) {
  struct Case {
    std::size_t size;
    const OldLayout& layout;
    float percent;
    std::int32_t kkyu0;
  };
  const Case cases[] = {
      {401, kEmployeeLayout401, 25.0f, 1250},
      {401, kEmployeeLayout401, 12.5f, 1125},
      {419, kEmployeeLayout419, 25.0f, 1250},
      {419, kEmployeeLayout419, 12.5f, 1125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, " + std::to_string(c.percent) + "%");
    OldEmployee e;
    e.stamp = c.size == 401 ? "096" : "098";
    e.kyujitu_wari = c.percent;
    e.kyujitu_tea = 500;
    e.first_holiday_weekday = 1;
    e.koutu_day = 300;
    e.koutu_kei = 1;
    e.koutu_niti = 20;
    e.kijyu_f = 5;
    const std::string old = OldEmployeeRecord(e, c.size);
    const Bytes converted = ConvertEmployeeRecord(ToBytes(old), c.layout, {}, kNow);
    std::string stamped = old;
    stamped.replace(316, 3, "131");
    EXPECT_EQ(AsString(converted),
              AsString(ExpectedEmployee(stamped, 0, BankData{}, {c.kkyu0, 0, 0, 0, 0})));
    const EmployeeRecord record = DecodeEmployee(converted);
    EXPECT_EQ(record.KyujituTea, 500);
    EXPECT_EQ(record.KoutuNiti, c.size == 419 ? 20 : 0);  // the 401-byte layout lacks it
  }
}

TEST(ConvertEmployeeTest, AnAccountNumberTakesTheChosenBankAndNoneTheEmptySet) {
  const BankData bank{1234, "ﾆﾎﾝ", 56, "ﾎﾝﾃﾝ", 2};
  OldEmployee with;
  with.kouza = "口座 １２３４５６７";
  with.siha = 1;
  const std::string old_with = OldEmployeeRecord(with, 316);
  EXPECT_EQ(AsString(ConvertEmployeeRecord(ToBytes(old_with), kEmployeeLayout316, bank, kNow)),
            AsString(ExpectedEmployee(old_with, 1234567, bank, {1000, 0, 0, 0, 0})));
  EXPECT_EQ(OldEmployeeAccountNumber(ToBytes(old_with)), 1234567);

  OldEmployee without;
  without.kouza = "現金払い";
  const std::string old_without = OldEmployeeRecord(without, 316);
  EXPECT_EQ(OldEmployeeAccountNumber(ToBytes(old_without)), 0);
  // The chosen bank is for employees with an account number only.
  EXPECT_EQ(AsString(ConvertEmployeeRecord(ToBytes(old_without), kEmployeeLayout316, bank, kNow)),
            AsString(ExpectedEmployee(old_without, 0, BankData{}, {1000, 0, 0, 0, 0})));
}

TEST(ConvertEmployeeTest, AShortLastRecordReadsAsZerosAfterItsEnd) {
  const std::string old = OldEmployeeRecord(OldEmployee{}, 316).substr(0, 200);
  const Bytes converted = ConvertEmployeeRecord(ToBytes(old), kEmployeeLayout316, {}, kNow);
  ASSERT_EQ(converted.size(), kEmployeeRecordSize);
  EXPECT_EQ(AsString(converted),
            AsString(ExpectedEmployee(old, 0, BankData{}, {1000, 0, 0, 0, 0})));
}

TEST(ConvertCardTest, EachOldLayoutKeepsItsBytesAndGetsTheDefaults) {
  struct Case {
    std::size_t size;
    const OldLayout& layout;
    float percent;
    std::int32_t kkyu0;
    bool koutu_niti_15;
  };
  const Case cases[] = {
      {1443, kCardLayout1443, 0.0f, 1000, true},  // no premium in this layout: 0 %
      {1524, kCardLayout1524, 25.0f, 1250, true},
      {1544, kCardLayout1544, 12.5f, 1125, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    OldCard card;
    card.code = 7;
    card.tuki = 11;
    card.stamp = c.size == 1524 ? "096" : "097";
    card.kyujitu_wari = c.percent;
    card.first_holiday = 1;
    card.kyu_nissu = 1;
    card.koutu = 1;
    card.koutu_day = 400;
    card.koutu_niti = 22;
    const std::string old = OldCardRecord(card, c.size);
    ASSERT_EQ(old.size(), c.size);
    std::string stamped = old;
    if (c.layout.has_version) stamped.replace(1443, 3, "131");
    const Bytes converted = ConvertCardRecord(ToBytes(old), c.layout, kNow);
    EXPECT_EQ(AsString(converted),
              AsString(ExpectedCard(stamped, {c.kkyu0, 0, 0, 0, 0}, c.koutu_niti_15)));
    const CardRecord record = DecodeCardRecord(converted);
    EXPECT_EQ(record.Code, 7);
    EXPECT_EQ(record.Tuki, 11);
    EXPECT_EQ(record.Dakoku[0][1][1], "09:00");
    EXPECT_EQ(record.KoutuNiti, c.koutu_niti_15 ? 15 : 22);
    EXPECT_EQ(record.KyuHi[0][1], c.size == 1443 ? 0 : 1);
  }
}

TEST(ConvertCardTest, A099CardIsBroughtUpToDateAndKeepsEverythingElse) {
  OldCard card;
  card.stamp = "099";
  card.zan_wari = 30;
  card.zan_wari_g = 777;
  card.kyu_si = 1;
  card.co_gen = 1;
  card.spare = 0xAB;
  const std::string old = OldCardRecord(card, testing::kCard099);
  Bytes upgraded = ToBytes(old);
  UpgradeCurrentSizeCard(upgraded);
  Bytes expected = ToBytes(old);
  PutCardDefaults(expected);
  PutInt32(expected, 1730, 0);  // ZanWariG(0): a premium result
  PutUint8(expected, 1898, 0);  // KyuSi(0)
  EXPECT_EQ(AsString(upgraded), AsString(expected));
  EXPECT_EQ(DecodeCardRecord(upgraded).CoGen, 1);
}

}  // namespace
}  // namespace rokuvane
