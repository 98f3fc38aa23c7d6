// A year of varied cards (generated from a fixed seed: every pay class, rounding, grace,
// deduction, break, overtime and late-night setting, stamps across midnight, going out near the
// breaks, odd and damaged time fields) computed by every path that reads the day lines, against
// a reference made by an earlier build: the computed record of each card, read from its bytes
// and from its decoded texts alike; each pass of each day line; the day totals; and the daily
// pay summary of each month. Work on the speed of the computation must keep every byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "payroll/current_law.h"
#include "payroll/daily.h"
#include "payroll/day_summary.h"
#include "payroll/monthly.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_record.h"
#include "store/program_directory.h"
#include "store/rate_files.h"
#include "store/text_file.h"
#include "support/card_builder.h"
#include "support/odd_times.h"
#include "support/reference_dump.h"
#include "support/table_2007.h"

namespace rokuvane {
namespace {

constexpr int kYear = 2024;
constexpr int kCards = 480;

// FNV-1a over bytes, for a line per card that stays short.
class Digest {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ULL;
  }
  void Add(std::int64_t number) { Add(&number, sizeof number); }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

class VariedYear {
 public:
  explicit VariedYear(unsigned seed) : random_(seed) {}

  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  bool OneIn(int n) { return Pick(0, n - 1) == 0; }

  std::string Clock(int minutes) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 100, minutes % 60);
    return text;
  }

  // A stamp as written by the card window, now and then a text without a colon.
  std::string Stamp(int minutes) {
    if (OneIn(200)) return "12";  // no colon: not a time
    return Clock(((minutes % 1440) + 1440) % 1440);
  }

  // The record of card n, now and then with an odd field of an older file among its stamps.
  Bytes Record(int n) {
    Bytes bytes = EncodeCardRecord(Card(n));
    const std::vector<std::string>& odd = testing::OddTimeFields();
    for (int h = 0; h < kCardTables; ++h) {
      for (int r = 1; r < kCardRows; ++r) {
        for (int c = kArrivalColumn; c <= kLeavingColumn; ++c) {
          if (!OneIn(400)) continue;
          const std::string& field =
              odd[static_cast<std::size_t>(Pick(0, static_cast<int>(odd.size()) - 1))];
          std::copy(field.begin(), field.end(), bytes.begin() + DakokuOffset(h, r, c));
        }
      }
    }
    return bytes;
  }

 private:
  CardRecord Card(int n) {
    testing::CardBuilder b;
    const int ku = OneIn(12) ? Pick(3, 4) : Pick(0, 2) == 0 ? 1 : 2;
    b.PayClass(OneIn(6) ? 0 : ku);
    const int start = Pick(6, 10) * 60 + Pick(0, 3) * 15;
    const int end = start + Pick(7, 10) * 60 + (OneIn(3) ? 30 : 0);
    b.Standard(Clock(start), Clock(end));
    static const std::vector<std::vector<std::string>> kBands = {
        {"24:00"},
        {"12:00", "22:00", "48:00"},
        {"08:00", "17:00", "22:00", "29:00", "48:00"},
        {"18:00", "30:00"},
        {"", "22:00"},
        {"10:00", "09:00", "20:00"}};
    b.Bands(kBands[static_cast<std::size_t>(Pick(0, static_cast<int>(kBands.size()) - 1))]);
    const int breaks = Pick(0, 4);
    for (int i = 0; i < breaks; ++i) {
      const int from = OneIn(5) ? Pick(0, 47) * 30 : (12 + 3 * i) * 60 + Pick(0, 2) * 15;
      const int to = from + (OneIn(10) ? -30 : Pick(0, 4) * 15);
      b.Break(OneIn(4) ? Pick(0, 7) : i, OneIn(20) ? "" : Clock(from), Clock(to), OneIn(5));
    }
    b.Rounding(OneIn(8) ? Pick(-2, 8) : Pick(0, 5), OneIn(8) ? Pick(-2, 8) : Pick(0, 5),
               OneIn(8) ? Pick(-40, 70) : Pick(0, 30));
    static const char* const kNames[] = {"+朝礼", "-清掃", "", " +", "＋朝礼"};
    for (int i = 0; i < 3; ++i) {
      if (OneIn(3)) b.Deduction(i, kNames[Pick(0, 4)], OneIn(10) ? Pick(-20, 90) : Pick(0, 15));
    }
    if (!OneIn(3)) b.Overtime(Pick(0, 9) == 0 ? Pick(3, 5) : Pick(0, 2), Pick(6, 9) * 60, end);
    if (!OneIn(3)) {
      static const int kNights[][2] = {
          {1320, 300}, {1200, 360}, {0, 300}, {1380, 1380}, {60, 1400}};
      const int k = Pick(0, 4);
      b.LateNight(kNights[k][0], kNights[k][1]);
    }
    if (ku == 2 && OneIn(4)) b.Overtime(2, 0, 0);

    for (int h = 0; h < kCardTables; ++h) {
      for (int r = 1; r < kCardRows; ++r) {
        if (OneIn(4)) continue;  // a day off
        if (OneIn(9)) b.Holiday(h, r);
        const bool night = OneIn(8);
        const int arrival = night ? Pick(19, 23) * 60 + Pick(0, 59) : start + Pick(-40, 40);
        int leaving = night ? arrival + Pick(5, 10) * 60 : end + Pick(-60, 180);
        if (OneIn(500)) leaving = arrival - Pick(0, 30);  // out of order
        std::string going_out;
        std::string coming_back;
        if (OneIn(4)) {
          const int out = OneIn(2) && !night ? 12 * 60 + Pick(-10, 10) : arrival + Pick(60, 300);
          going_out = Stamp(out);
          coming_back = Stamp(out + Pick(OneIn(300) ? -20 : 10, 90));
        } else if (OneIn(400)) {
          coming_back = Stamp(arrival + 120);
        }
        b.Stamps(h, r, Stamp(arrival), going_out, coming_back, OneIn(200) ? "" : Stamp(leaving));
      }
    }
    CardRecord card = b.Build();
    card.Code = static_cast<std::int16_t>(n / 12 + 1);
    card.Tuki = static_cast<std::int16_t>(n % 12 + 1);
    card.JyuRec = card.Code;
    card.Nama = "従業員" + std::to_string(card.Code);
    for (int i = 0; i < 5; ++i) {
      card.Kyu[i] = Pick(900, 1800) + (card.ku == 0 ? 200000 : card.ku == 1 ? 8000 : 0);
      card.KKyu[i] = card.Kyu[i] + Pick(0, 400);
    }
    card.ZanWari = static_cast<std::int16_t>(OneIn(4) ? 25 : Pick(2500, 3500));
    card.SinWari = static_cast<std::int16_t>(OneIn(4) ? 25 : 2500);
    card.Sime = static_cast<std::int16_t>(OneIn(3) ? 31 : OneIn(10) ? Pick(0, 40) : Pick(1, 28));
    card.Dan = static_cast<std::int16_t>(OneIn(2) ? 15 : 16);
    card.Koyo = static_cast<std::int16_t>(OneIn(5) ? 0 : 1);
    card.Koutu = static_cast<std::int16_t>(OneIn(2) ? 1 : 0);
    card.koutuKei = static_cast<std::int16_t>(Pick(0, 3));
    card.KoutuDay = Pick(0, 900);
    card.koutuTei = Pick(0, 20000);
    card.KoutuNiti = static_cast<std::int16_t>(Pick(10, 22));
    card.KyujituTea = OneIn(3) ? 1000 : 0;
    card.Fu = static_cast<std::int16_t>(Pick(0, 3));
    card.CoGen = static_cast<std::int16_t>(OneIn(6) ? Pick(1, 4) : 0);
    card.KenG = Pick(0, 20000);
    card.TeaG[0] = OneIn(3) ? Pick(0, 30000) : 0;
    card.KyuSi[7] = static_cast<std::uint8_t>(OneIn(9) ? 1 : 0);
    // Computed fields of an earlier computation, which every path replaces.
    card.KihonG = Pick(0, 100000);
    card.TujoFun[2] = Pick(0, 5000);
    return card;
  }

  std::mt19937 random_;
};

CompanyRecord CompanyOf(int variant) {
  CompanyRecord company;
  company.GinFuriHi = static_cast<std::int16_t>(variant % 2 == 0 ? 25 : 10);
  company.KyuSiha = static_cast<std::int16_t>(variant % 3 == 0 ? 1 : 0);
  company.CoGenHyou = static_cast<std::int16_t>(variant % 2);
  company.Com_Hasu = static_cast<std::int16_t>(variant % 5);
  company.TeyuST = static_cast<std::int16_t>(variant % 4 * 5);
  company.TeyuEN = static_cast<std::int16_t>(variant % 3 * 5);
  company.Sime = 31;
  return company;
}

MonthRates RatesOf() {
  MonthRates rates;
  rates.rate_periods = {RatePeriod{"", "2024/03/31", RatePerMille(6)},
                        RatePeriod{"2024/04/01", "2024/09/30", RatePerMille::FromTenths(55)},
                        RatePeriod{"2024/10/01", "", RatePerMille(7)}};
  rates.withholding.tax_tables = {testing::Table2007()};
  rates.withholding.periods = ParseWithholdingPeriods(ReadTextFilesIn(
      std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kWithholdingFolderName, ".txt"));
  rates.share_rounding = ShareRounding::kLegal;
  return rates;
}

// The digest of a card's computed record, or the bad line, by the record path and the decoded
// path; the two must agree.
std::string MonthLine(const Bytes& bytes, const CompanyRecord& company, const MonthRates& rates) {
  CardRecord decoded = DecodeCardRecord(bytes);
  NormaliseCard(decoded);
  const MonthResult by_texts = ComputeMonth(decoded, company, kYear, decoded.Tuki, rates);

  CardRecord numbers;
  DecodeCardFields(bytes, CardTexts::kNone, numbers);
  NormaliseCard(numbers);
  const MonthResult by_bytes =
      ComputeMonth(numbers, CardTimes::OfRecord(bytes), company, kYear, numbers.Tuki, rates);
  Bytes written = bytes;
  PutCardFields(written, numbers, CardTexts::kNone);
  EXPECT_EQ(written, EncodeCardRecord(decoded)) << "card " << numbers.Code << " " << numbers.Tuki;
  EXPECT_EQ(by_bytes.bad_line, by_texts.bad_line);
  EXPECT_EQ(by_bytes.HolidayAllowance, by_texts.HolidayAllowance);

  Digest digest;
  digest.Add(written.data(), written.size());
  std::string line = digest.Hex() + " " + std::to_string(numbers.Nissu) + " " +
                     std::to_string(numbers.KihonG) + " " + std::to_string(numbers.ZanG) + " " +
                     std::to_string(numbers.ChisouG) + " " + std::to_string(numbers.GenG) + " " +
                     std::to_string(numbers.KoyoG);
  if (by_bytes.bad_line) line += " bad " + by_bytes.bad_line->message;
  return line;
}

// The digest of every pass over every day line, with the daily-wage rule and the day totals.
std::string DayLinesDigest(const Bytes& bytes, const CompanyRecord& company) {
  const CardRecord card = DecodeCardRecord(bytes);
  const CardTimes times = CardTimes::OfRecord(bytes);
  const DayContext context = PrepareDay(card, company);
  EXPECT_EQ(PrepareDay(card, times, company).PlusMinutes, context.PlusMinutes);
  Digest digest;
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 0; r <= kCardRows; ++r) {
      digest.Add(HasArrivalStamp(times, h, r));
      const DayLine line = ReadDayLine(context, card, h, r);
      for (int p = -1; p <= kPassCount; ++p) {
        const DayResult day = ComputeDay(context, card, line, p);
        EXPECT_EQ(day.BandMinutes, ComputeDay(context, card, h, r, p).BandMinutes);
        for (const std::int16_t m : day.BandMinutes) digest.Add(m);
        digest.Add(day.IsHoliday);
        digest.Add(day.NoTime);
        digest.Add(day.BadRow);
      }
      const DailyWageDay wage = ComputeDailyWageDay(context, card, times, h, r);
      const DailyWageCounters& n = wage.counters;
      for (const std::int32_t v : {n.EarlyMinutes, n.EarlyTaken, n.EarlyDays, n.OvertimeMinutes,
                                   n.OvertimeTaken, n.OvertimeDays, n.LateMinutes}) {
        digest.Add(v);
      }
      digest.Add(wage.IsHoliday);
      digest.Add(wage.BadRow);
      const DayTotal total = ComputeDayTotal(card, company, kYear, card.Tuki, h, r);
      digest.Add(static_cast<int>(total.kind));
      digest.Add(total.minutes);
    }
  }
  return digest.Hex();
}

// The shown values of the daily pay summary of each month, as the summary window shows them.
std::string SummaryLine(const std::vector<Bytes>& cards, const CompanyRecord& company, int month) {
  std::vector<CardIndexEntry> index;
  for (const Bytes& card : cards) index.push_back(DecodeCardIndexEntry(ByteView(card).first(4)));
  const DaySummary summary = SummariseDays(
      index,
      [&cards](std::int64_t n) {
        CardRecord card = DecodeCardFields(cards[n - 1], kTextsComputeMonthReads);
        NormaliseCard(card);
        return card;
      },
      company, kYear, month);
  const DaySummary from_records = SummariseDayRecords(
      index, [&cards](std::int64_t n) { return ByteView(cards[n - 1]); }, company, kYear, month);
  EXPECT_EQ(TotalValues(from_records), TotalValues(summary)) << month;
  EXPECT_EQ(from_records.bad_line, summary.bad_line) << month;
  EXPECT_EQ(from_records.computed_card_pay, summary.computed_card_pay) << month;
  std::string line =
      std::to_string(summary.card_pay) + " " + std::to_string(summary.computed_card_pay);
  if (summary.bad_line) return line + " bad " + summary.bad_line->message;
  Digest digest;
  for (const DaySummarySlot& slot : summary.days) {
    for (const std::int64_t v : ShownValues(slot, summary.rounding)) digest.Add(v);
  }
  for (const std::int64_t v : TotalValues(summary)) line += " " + std::to_string(v);
  return line + " " + digest.Hex() + " " + CardPayDifferenceNote(summary);
}

TEST(ComputationReferenceTest, AVariedYearComputesAsItDidBefore) {
  VariedYear year(20270104);
  const MonthRates rates = RatesOf();
  std::vector<Bytes> cards;
  std::vector<Bytes> computable;  // the summary stops at a bad line
  std::string dump;
  for (int n = 0; n < kCards; ++n) {
    cards.push_back(year.Record(n));
    const CompanyRecord company = CompanyOf(n % 7);
    const std::string month = MonthLine(cards.back(), company, rates);
    if (month.find(" bad ") == std::string::npos) computable.push_back(cards.back());
    dump += "card " + std::to_string(n) + " " + month + " " +
            DayLinesDigest(cards.back(), company) + "\n";
  }
  for (int variant = 0; variant < 3; ++variant) {
    for (int month = 1; month <= 12; ++month) {
      dump += "summary " + std::to_string(variant) + " " + std::to_string(month) + " " +
              SummaryLine(computable, CompanyOf(variant), month) + "\n";
    }
  }
  dump += "summary of all " + SummaryLine(cards, CompanyOf(0), 1) + "\n";
  EXPECT_TRUE(testing::MatchesReference(dump, "payroll/varied_year_computation.txt"));
}

}  // namespace
}  // namespace rokuvane
