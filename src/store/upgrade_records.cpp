#include "store/upgrade_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "store/card_record.h"
#include "store/employee_record.h"
#include "store/fixed_text.h"
#include "store/sjis.h"

namespace rokuvane {
namespace {

constexpr char kCurrentVersion[] = "131";

bool IsThreeDigits(std::string_view stamp) {
  return stamp.size() == 3 &&
         std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The old record's bytes over the start of the new one, with the new stamp where the old
// record carried one.
Bytes Overlay(Bytes record, ByteView old_record, std::size_t old_size) {
  const std::size_t kept = std::min(old_size, old_record.size());
  std::copy(old_record.begin(), old_record.begin() + static_cast<std::ptrdiff_t>(kept),
            record.begin());
  return record;
}

// A text made now, not read back: an empty one is written as spaces.
FixedText Blank() { return FixedText{}; }

template <std::size_t N>
void FillWithSpaces(std::array<std::uint8_t, N>& bytes) {
  bytes.fill(' ');
}

}  // namespace

StampReading ReadEmployeeStamp(std::string_view stamp) {
  if (IsThreeDigits(stamp)) {
    if (stamp >= "099" && stamp <= "131") return {StampVerdict::kCurrent, std::nullopt};
    if (stamp == "097" || stamp == "098") return {StampVerdict::kOlderLayout, kEmployeeLayout419};
    if (stamp == "096") return {StampVerdict::kOlderLayout, kEmployeeLayout401};
  }
  return {StampVerdict::kOldestOrUnknown, kEmployeeLayout316};
}

StampReading ReadCardStamp(std::string_view stamp) {
  if (IsThreeDigits(stamp)) {
    if (stamp >= "100" && stamp <= "131") return {StampVerdict::kCurrent, std::nullopt};
    if (stamp == "099") return {StampVerdict::kCurrentSize, std::nullopt};
    if (stamp == "097" || stamp == "098") return {StampVerdict::kOlderLayout, kCardLayout1544};
    if (stamp == "096") return {StampVerdict::kOlderLayout, kCardLayout1524};
  }
  return {StampVerdict::kOldestOrUnknown, kCardLayout1443};
}

std::int32_t AccountNumberFromKouza(std::string_view kouza_utf8) {
  const std::string text = TrimFixed(kouza_utf8);
  // Full-width digits are U+FF10..U+FF19: EF BC 90..99 in UTF-8.
  std::string digits;
  bool in_run = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char digit = 0;
    if (text[i] >= '0' && text[i] <= '9') {
      digit = text[i];
    } else if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
               static_cast<unsigned char>(text[i + 1]) == 0xBC &&
               static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
               static_cast<unsigned char>(text[i + 2]) <= 0x99) {
      digit = static_cast<char>('0' + (static_cast<unsigned char>(text[i + 2]) - 0x90));
      i += 2;
    }
    if (digit != 0) {
      digits += digit;
      in_run = true;
    } else if (in_run) {
      break;
    }
  }
  if (digits.empty()) return 0;
  std::int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) return 0;
  }
  return static_cast<std::int32_t>(value);
}

std::int32_t HolidayAmount(std::int32_t kyu, float percent) {
  // kyu x (percent + 100) is exact in a double for every amount and premium of a real file, so
  // only the one division rounds and an exact half stays a half.
  const double amount = static_cast<double>(kyu) * (static_cast<double>(percent) + 100.0) / 100.0;
  if (!std::isfinite(amount)) return 0;
  const double rounded = std::nearbyint(amount);  // the default rounding: halves to even
  if (rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(rounded);
}

std::int32_t OldEmployeeAccountNumber(ByteView old_record) {
  Bytes record(kEmployeeRecordSize, 0);
  record = Overlay(std::move(record), old_record, kEmployeeLayout316.record_size);
  return AccountNumberFromKouza(DecodeEmployee(record).Kouza.text);
}

Bytes ConvertEmployeeRecord(ByteView old_record, const OldLayout& layout, const BankData& bank,
                            double now) {
  EmployeeRecord e = DecodeEmployee(Bytes(kEmployeeRecordSize, 0));
  e.Ver = FixedText(kCurrentVersion);
  e.KouzaBan = OldEmployeeAccountNumber(old_record);
  const BankData given = e.KouzaBan != 0 ? bank : BankData{};
  e.Kinyu = given.Kinyu;
  e.Ginkou = FixedText(given.Ginkou);
  e.SitenBan = given.SitenBan;
  e.SitenMei = FixedText(given.SitenMei);
  e.YokinSyu = given.YokinSyu;
  e.YokinSya = Blank();
  for (std::size_t k = 2; k < e.KyuST.size(); ++k) {
    e.KyuST[k] = Blank();
    e.KyuEN[k] = Blank();
  }
  e.Kousin = now;
  FillWithSpaces(e.Spare2);

  EmployeeRecord merged =
      DecodeEmployee(Overlay(EncodeEmployee(e), old_record, layout.record_size));
  if (layout.has_version) merged.Ver = kCurrentVersion;
  // The oldest layout has no holiday premium (0 %): its holidays pay the weekday amounts.
  for (std::size_t k = 0; k < merged.KKyu.size(); ++k) {
    merged.KKyu[k] = HolidayAmount(merged.Kyu[k], merged.KyujituWari);
  }
  return EncodeEmployee(merged);
}

Bytes ConvertCardRecord(ByteView old_record, const OldLayout& layout, double now) {
  CardRecord card = DecodeCardRecord(Bytes(kCardRecordSize, 0));
  Bytes defaults = EncodeCardRecord(card);
  UpgradeCurrentSizeCard(defaults);
  card = DecodeCardRecord(defaults);
  for (std::size_t k = 2; k < card.KyuST.size(); ++k) {
    card.KyuST[k] = Blank();
    card.KyuEN[k] = Blank();
  }
  card.Kousin = now;
  // Both layouts that end before the commuting fields leave the month threshold at 15 days.
  if (!(layout == kCardLayout1544)) card.KoutuNiti = 15;

  CardRecord merged =
      DecodeCardRecord(Overlay(EncodeCardRecord(card), old_record, layout.record_size));
  if (layout.has_version) merged.Ver = kCurrentVersion;
  // Every old card lacks the holiday amounts. Left at 0, a holiday marked on an upgraded card
  // would pay nothing when the card is computed again, so each layout gets them from its weekday
  // amounts and holiday premium (0 % where the layout has none).
  for (std::size_t k = 0; k < merged.KKyu.size(); ++k) {
    merged.KKyu[k] = HolidayAmount(merged.Kyu[k], merged.KyujituWari);
  }
  return EncodeCardRecord(merged);
}

void UpgradeCurrentSizeCard(Bytes& bytes) {
  CardRecord card = DecodeCardRecord(bytes);
  card.Ver = kCurrentVersion;
  for (Int32x5* results :
       {&card.ZanWariFun, &card.ZanWariG, &card.KyuZanWariFun, &card.KyuZanWariG, &card.SinWariFun,
        &card.SinWariG, &card.KyuSinWariFun, &card.KyuSinWariG}) {
    results->fill(0);
  }
  card.ZanWariCHK = 0;
  card.ZanWari = 2500;
  card.ZanWariOP = 0;
  card.ZanJitu = 480;
  card.ZanFun = 1020;
  card.SinWariCHK = 0;
  card.SinWari = 2500;
  card.SinWariST = 1320;
  card.SinWariEN = 300;
  card.TuKM = 0;
  card.Gaso = 0;
  card.Op = 0;
  card.KyuSi.fill(0);
  FillWithSpaces(card.Spare2);
  bytes = EncodeCardRecord(card);
}

}  // namespace rokuvane
