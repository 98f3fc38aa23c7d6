#include "cards/company_push.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_creation.h"
#include "cards/pay_period.h"
#include "store/card_record.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "support/file_bytes.h"
#include "support/record_builders.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::NamedCompany;
using testing::ReadFileBytes;
using testing::TempDir;

// ---------------------------------------------------------------------------------------------
// The card question

TEST(CardItemsTest, EveryCardItemCountsAsAChange) {
  const std::vector<std::pair<const char*, std::function<void(CompanyRecord&)>>> card_items = {
      {"Sime", [](CompanyRecord& c) { c.Sime = 15; }},
      {"TeyuST", [](CompanyRecord& c) { c.TeyuST = 5; }},
      {"TeyuEN", [](CompanyRecord& c) { c.TeyuEN = 5; }},
      {"KijyuF", [](CompanyRecord& c) { c.KijyuF = 5; }},
      {"KuriFS", [](CompanyRecord& c) { c.KuriFS = 1; }},
      {"KuriFE", [](CompanyRecord& c) { c.KuriFE = 1; }},
      {"Kou(0)", [](CompanyRecord& c) { c.Kou[0].text = "積立"; }},
      {"Kou(4)", [](CompanyRecord& c) { c.Kou[4].text = "積立"; }},
      {"Tea(0)", [](CompanyRecord& c) { c.Tea[0].text = "皆勤"; }},
      {"Tea(4)", [](CompanyRecord& c) { c.Tea[4].text = "皆勤"; }},
      {"SajiNe(2)", [](CompanyRecord& c) { c.SajiNe[2].text = "+朝礼"; }},
      {"SajiNe marker", [](CompanyRecord& c) { c.SajiNe[0].text = "-休憩"; }},
      {"SajiNeF(1)", [](CompanyRecord& c) { c.SajiNeF[1] = 10; }},
      {"Koutu", [](CompanyRecord& c) { c.Koutu = 1; }},
      {"KoutuDay", [](CompanyRecord& c) { c.KoutuDay = 500; }},
      {"koutuTei", [](CompanyRecord& c) { c.koutuTei = 9000; }},
      {"koutuKei", [](CompanyRecord& c) { c.koutuKei = 3; }},
      {"KoutuNiti", [](CompanyRecord& c) { c.KoutuNiti = 15; }},
      {"Gaso", [](CompanyRecord& c) { c.Gaso = 11.5f; }},
      {"Op", [](CompanyRecord& c) { c.Op = 1; }},
  };
  CompanyRecord base = NamedCompany();
  base.SajiNe[0].text = "+休憩";
  for (const auto& [name, change] : card_items) {
    CompanyRecord changed = base;
    change(changed);
    EXPECT_TRUE(CardItemsDiffer(base, changed)) << name;
  }
}

TEST(CardItemsTest, OtherItemsAndTrailingBlanksAreNoChange) {
  const std::vector<std::pair<const char*, std::function<void(CompanyRecord&)>>> others = {
      {"Sya", [](CompanyRecord& c) { c.Sya.text = "別会社"; }},
      {"GinFuriHi", [](CompanyRecord& c) { c.GinFuriHi = 10; }},
      {"Gen12", [](CompanyRecord& c) { c.Gen12 = 1; }},
      {"Shinya", [](CompanyRecord& c) { c.Shinya = 1; }},
      {"ZanWari", [](CompanyRecord& c) { c.ZanWari = 3000; }},
      {"TeiST", [](CompanyRecord& c) { c.TeiST.text = "09:00"; }},
      {"Kyujitu", [](CompanyRecord& c) { c.Kyujitu[0][0] = 1; }},
      {"Com_Hasu", [](CompanyRecord& c) { c.Com_Hasu = 1; }},
      {"Tea(1) blanks", [](CompanyRecord& c) { c.Tea[1].text = "皆勤  "; }},
      // A blank deduction name is stored back as "-": the same setting.
      {"SajiNe(2) blank as -", [](CompanyRecord& c) { c.SajiNe[2].text = "-"; }},
  };
  CompanyRecord base = NamedCompany();
  base.Tea[1].text = "皆勤";
  base.SajiNe[2].text = "";
  EXPECT_FALSE(CardItemsDiffer(base, base));
  for (const auto& [name, change] : others) {
    CompanyRecord changed = base;
    change(changed);
    EXPECT_FALSE(CardItemsDiffer(base, changed)) << name;
  }
}

TEST(CardItemsTest, QuestionOnlyForACompanyThatExistedBefore) {
  CompanyRecord opened = NamedCompany();
  CompanyRecord changed = opened;
  changed.Sime = 10;
  struct Case {
    bool edited_flag;
    const CompanyRecord* stored;
    bool file_was_empty;
    bool asks;
  };
  const std::vector<Case> cases = {
      {false, &opened, false, false}, {true, &opened, false, true},
      {false, &changed, false, true}, {true, &changed, true, false},
      {false, &changed, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CardUpdateQuestionNeeded(c.edited_flag, opened, *c.stored, c.file_was_empty), c.asks)
        << c.edited_flag << c.file_was_empty;
  }
}

// ---------------------------------------------------------------------------------------------
// Pushing the card items into registered cards

// Byte ranges of the card fields the update may change.
struct FieldRange {
  std::size_t offset;
  std::size_t width;
};
const std::vector<FieldRange> kUpdatedCardFields = {
    {77, 6},      // Saji(0..2)
    {83, 60},     // SajiNe(0..2)
    {1017, 100},  // Kou(0..4)
    {1137, 100},  // Tea(0..4)
    {1279, 2},    // TeyuST
    {1281, 2},    // TeyuEN
    {1285, 2},    // Sime
    {1524, 8},    // Koutu, KijyuF, KuriFS, KuriFE
    {1812, 4},    // Gaso
};

bool InUpdatedField(std::size_t offset) {
  for (const FieldRange& range : kUpdatedCardFields) {
    if (offset >= range.offset && offset < range.offset + range.width) return true;
  }
  return false;
}

CompanyRecord CompanyWithCardItems() {
  CompanyRecord company = NamedCompany();
  company.Sime = 15;
  company.TeyuST = 7;
  company.TeyuEN = 9;
  for (int i = 0; i < 5; ++i) {
    company.Kou[i].text = "新控除" + std::to_string(i);
    company.Tea[i].text = "新手当" + std::to_string(i);
  }
  company.SajiNe = {FixedText("+朝礼"), FixedText("-清掃"), FixedText("+体操")};
  company.SajiNeF = {5, 10, 15};
  company.KijyuF = 10;
  company.KuriFS = 2;
  company.KuriFE = 3;
  company.Gaso = 12.5f;
  company.Koutu = 1;
  // Items that cards do not take from here.
  company.koutuTei = 9999;
  company.GinFuriHi = 10;
  return company;
}

class ApplyCompanyToCardsTest : public ::testing::Test {
 protected:
  static constexpr int kYear = 2024;

  // The employees of codes 1..4, without holiday rules, so that their cards carry no marks.
  ApplyCompanyToCardsTest()
      : files_(dir_.path()), employees_(OpenEmployeeFile(dir_.path() / kEmployeeFileName)) {
    for (std::int16_t code = 1; code <= 4; ++code) PutEmployee(code, Employee(code));
  }

  static EmployeeRecord Employee(std::int16_t code, HolidayRules rules = {}) {
    EmployeeRecord employee;
    employee.Code = code;
    employee.Nama.text = "山田";
    employee.Dan = 16;
    employee.Kyujitu = rules;
    return employee;
  }
  void PutEmployee(std::int64_t n, const EmployeeRecord& employee) {
    WriteEmployee(employees_, n, employee);
  }
  CardUpdateResult Apply(const CompanyRecord& company, int start_month,
                         const CardUpdateProgress& progress = {}) {
    return ApplyCompanyToCards(company, files_, employees_, kYear, start_month, progress);
  }

  // A card of the month with old card items: every name set, amounts in the given slots.
  CardRecord OldCard(std::int16_t code, std::int16_t month) {
    CardRecord card;
    card.Code = code;
    card.Tuki = month;
    card.Sime = 31;
    card.TeyuST = 1;
    card.TeyuEN = 2;
    for (int i = 0; i < 5; ++i) {
      card.Kou[i].text = "旧控除" + std::to_string(i);
      card.Tea[i].text = "旧手当" + std::to_string(i);
    }
    card.SajiNe = {FixedText("+旧"), FixedText("-旧"), FixedText("+旧")};
    card.Saji = {1, 2, 3};
    card.Gaso = 1.0f;
    card.Nama.text = "山田";
    card.koutuTei = 5000;
    return card;
  }
  void Put(std::int64_t n, const CardRecord& card, CardIndexEntry entry) {
    files_.data().Write(n, EncodeCardRecord(card));
    files_.index().Write(n, EncodeCardIndexEntry(entry));
  }
  void Put(std::int64_t n, const CardRecord& card) { Put(n, card, IndexEntryOf(card)); }
  CardRecord Card(std::int64_t n) { return DecodeCardRecord(files_.data().Read(n)); }
  std::filesystem::path data_path() const { return dir_.path() / kCardDataFileName; }
  std::filesystem::path index_path() const { return dir_.path() / kCardIndexFileName; }

  TempDir dir_;
  CardFiles files_;
  RecordFile employees_;
};

TEST_F(ApplyCompanyToCardsTest, CardsFromStartMonthOnTakeTheCompanyItems) {
  CompanyRecord company = CompanyWithCardItems();
  Put(1, OldCard(1, 3));
  Put(2, OldCard(1, 4));
  Put(3, OldCard(2, 12));
  const Bytes march_before = files_.data().Read(1);

  EXPECT_EQ(Apply(company, 4).rewritten, 2);

  EXPECT_EQ(files_.data().Read(1), march_before);  // paid: untouched
  for (std::int64_t n : {2, 3}) {
    CardRecord card = Card(n);
    EXPECT_EQ(card.Sime, 15);
    EXPECT_EQ(card.TeyuST, 7);
    EXPECT_EQ(card.TeyuEN, 9);
    EXPECT_EQ(card.Kou[4].text, "新控除4");
    EXPECT_EQ(card.Tea[0].text, "新手当0");
    EXPECT_EQ(card.SajiNe[0].text, "+朝礼");
    EXPECT_EQ(card.SajiNe[1].text, "-清掃");
    EXPECT_EQ(card.Saji, (std::array<std::int16_t, 3>{5, 10, 15}));
    EXPECT_EQ(card.KijyuF, 10);
    EXPECT_EQ(card.KuriFS, 2);
    EXPECT_EQ(card.KuriFE, 3);
    EXPECT_EQ(card.Gaso, 12.5f);
    EXPECT_EQ(card.Koutu, 1);
    // The employee's snapshot stays.
    EXPECT_EQ(card.koutuTei, 5000);
    EXPECT_EQ(card.Nama.text, "山田");
  }
  EXPECT_EQ(std::filesystem::file_size(data_path()), 3 * kCardRecordSize);
}

TEST_F(ApplyCompanyToCardsTest, StartMonthBoundaries) {
  CompanyRecord company = CompanyWithCardItems();
  for (int start : {1, 7, 12}) {
    for (std::int16_t month = 1; month <= 12; ++month) Put(month, OldCard(1, month));
    EXPECT_EQ(Apply(company, start).rewritten, 12 - start + 1) << start;
    for (std::int16_t month = 1; month <= 12; ++month) {
      EXPECT_EQ(Card(month).Sime, month >= start ? 15 : 31) << start << " " << month;
    }
  }
}

TEST_F(ApplyCompanyToCardsTest, NamesInUseOnACardStay) {
  CompanyRecord company = CompanyWithCardItems();
  CardRecord card = OldCard(1, 5);
  card.KouG[1] = 500;
  card.KouG[4] = -20;
  card.TeaG[2] = 100;
  card.TeaG[3] = 3000;  // the computed commuting allowance
  Put(1, card);

  Apply(company, 5);

  CardRecord after = Card(1);
  EXPECT_EQ(after.Kou[0].text, "新控除0");
  EXPECT_EQ(after.Kou[1].text, "旧控除1");
  EXPECT_EQ(after.Kou[2].text, "新控除2");
  EXPECT_EQ(after.Kou[4].text, "旧控除4");
  EXPECT_EQ(after.Tea[1].text, "新手当1");
  EXPECT_EQ(after.Tea[2].text, "旧手当2");
  EXPECT_EQ(after.Tea[3].text, "旧手当3");
  EXPECT_EQ(after.Tea[4].text, "新手当4");
}

TEST_F(ApplyCompanyToCardsTest, EveryOtherByteOfACardStays) {
  CompanyRecord company = CompanyWithCardItems();
  for (unsigned seed : {7u, 8u, 9u}) {
    std::mt19937 random(seed);
    Bytes bytes(kCardRecordSize);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    bytes[2] = 6;  // Tuki
    bytes[3] = 0;
    files_.data().Write(1, bytes);
    files_.index().Write(1, EncodeCardIndexEntry({1, 6}));

    // Random stamps keep the card in its own pay period.
    EXPECT_EQ(Apply(company, 6), (CardUpdateResult{1, 1}));

    Bytes after = files_.data().Read(1);
    for (std::size_t i = 0; i < kCardRecordSize; ++i) {
      if (!InUpdatedField(i)) {
        ASSERT_EQ(after[i], bytes[i]) << "seed " << seed << " offset " << i;
      }
    }
    CardRecord card = DecodeCardRecord(after);
    EXPECT_EQ(card.Sime, DecodeCardRecord(bytes).Sime);
    EXPECT_EQ(card.Gaso, 12.5f);
    EXPECT_EQ(card.SajiNe[2].text, "+体操");
  }
}

TEST_F(ApplyCompanyToCardsTest, StoredCompanyNamesKeepTheirBytes) {
  // Names read from kaisya.mas go to the cards with the very bytes the company file holds,
  // even where those are not valid code page 932.
  Bytes company_bytes = EncodeCompany(CompanyWithCardItems());
  company_bytes[72] = 0xFF;  // Kou(0)
  company_bytes[274] = '+';  // SajiNe(0), then a stray byte
  company_bytes[275] = 0x80;
  CompanyRecord company = DecodeCompany(company_bytes);
  Put(1, OldCard(1, 8));

  Apply(company, 8);

  Bytes card = files_.data().Read(1);
  EXPECT_EQ(std::string(card.begin() + 1017, card.begin() + 1037),
            std::string(company_bytes.begin() + 72, company_bytes.begin() + 92));
  EXPECT_EQ(std::string(card.begin() + 83, card.begin() + 103),
            std::string(company_bytes.begin() + 274, company_bytes.begin() + 294));
}

TEST_F(ApplyCompanyToCardsTest, DamagedFilesAreWalkedSafely) {
  CompanyRecord company = CompanyWithCardItems();
  Put(1, OldCard(1, 5));
  Put(2, OldCard(1, 13));         // impossible month
  Put(3, OldCard(1, 2), {1, 6});  // the entry claims a later month than the card
  Put(4, OldCard(1, 6), {1, 0});  // the entry's month is impossible
  Put(5, OldCard(1, -3), {1, -3});
  files_.data().Write(6, EncodeCardRecord(OldCard(1, 7)));  // a card without an index entry
  // Index entries past the end of the card file.
  files_.index().Write(7, EncodeCardIndexEntry({1, 9}));
  files_.index().Write(8, EncodeCardIndexEntry({1, 10}));
  files_.data().Flush();
  files_.index().Flush();
  // A partial record whose month reads as 9, with an index entry for it.
  const std::string untouched_tail = std::string("\x01\x00\x09\x00", 4) + "partial";
  {
    std::ofstream out(data_path(), std::ios::binary | std::ios::app);
    out << untouched_tail;  // the file length is no longer a multiple of the record size
  }
  std::vector<Bytes> before;
  for (std::int64_t n = 1; n <= 6; ++n) before.push_back(files_.data().Read(n));
  const auto index_before = ReadFileBytes(index_path());

  EXPECT_EQ(Apply(company, 4).rewritten, 1);

  EXPECT_EQ(Card(1).Sime, 15);
  for (std::int64_t n = 2; n <= 6; ++n) {
    EXPECT_EQ(files_.data().Read(n), before[n - 1]) << n;
  }
  const std::string data = ReadFileBytes(data_path());
  EXPECT_EQ(data.size(), 6 * kCardRecordSize + untouched_tail.size());
  EXPECT_EQ(data.substr(6 * kCardRecordSize), untouched_tail);
  EXPECT_EQ(ReadFileBytes(index_path()), index_before);
}

TEST_F(ApplyCompanyToCardsTest, ReportsProgressThroughTheIndex) {
  CompanyRecord company = CompanyWithCardItems();
  for (std::int16_t n = 1; n <= 4; ++n) Put(n, OldCard(n, 5));
  std::vector<double> reported;
  Apply(company, 1, [&](double done) { reported.push_back(done); });
  EXPECT_EQ(reported, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
}

TEST_F(ApplyCompanyToCardsTest, EmptyYearChangesNothing) {
  EXPECT_EQ(Apply(CompanyWithCardItems(), 1), CardUpdateResult{});
  EXPECT_EQ(std::filesystem::file_size(data_path()), 0u);
}

TEST_F(ApplyCompanyToCardsTest, StartMonthMustBeAMonth) {
  Put(1, OldCard(1, 5));
  const Bytes before = files_.data().Read(1);
  for (int start : {0, -1, 14}) {
    EXPECT_THROW(Apply(CompanyWithCardItems(), start), std::invalid_argument) << start;
  }
  EXPECT_EQ(files_.data().Read(1), before);
}

TEST_F(ApplyCompanyToCardsTest, NoMonthLeftWritesNothing) {
  for (std::int16_t month = 1; month <= 12; ++month) Put(month, OldCard(1, month));
  const std::string before = ReadFileBytes(data_path());
  EXPECT_EQ(Apply(CompanyWithCardItems(), kNoMonthToUpdate), CardUpdateResult{});
  EXPECT_EQ(ReadFileBytes(data_path()), before);
}

// May 2024 with closing day 20 runs from 21 April to 20 May: 1 May is row 12 of the first
// table, and the Sundays 21 and 28 April, 5, 12 and 19 May are rows 1, 8 and 16 of the first
// table and rows 7 and 14 of the second. With closing day 25 it runs from 26 April: the same
// Sundays but 21 April are rows 3 and 11 of the first table and rows 2 and 9 of the second.
constexpr HolidayRules kSundays = {{{1, 1, 1, 1, 1, 1}}};
constexpr HolidayRules kSaturdays = {{{7, 1, 1, 1, 1, 1}}};

HolidayMarks Marks(std::initializer_list<std::pair<int, int>> days) {
  HolidayMarks marks{};
  for (const auto& [table, row] : days) marks[table][row] = 1;
  return marks;
}
const HolidayMarks kSundaysClosing20 = Marks({{0, 1}, {0, 8}, {0, 16}, {1, 7}, {1, 14}});
const HolidayMarks kSundaysClosing25 = Marks({{0, 3}, {0, 11}, {1, 2}, {1, 9}});

TEST_F(ApplyCompanyToCardsTest, ClosingDayMovesOnlyCardsWithoutTheOperatorsEntries) {
  struct Case {
    const char* name;
    std::function<void(CardRecord&)> edit;
    std::int16_t employee_code;
    bool takes_new_period;
  };
  const std::vector<Case> cases = {
      {"marks of the rules only", [](CardRecord&) {}, 1, true},
      {"arrival on 1 May", [](CardRecord& c) { c.Dakoku[0][12][kArrivalColumn] = "09:00"; }, 1,
       false},
      {"leaving only, last row", [](CardRecord& c) { c.Dakoku[1][16][kLeavingColumn] = "18:00"; },
       1, false},
      {"holiday added by hand", [](CardRecord& c) { c.KyuHi[0][12] = 1; }, 1, false},
      {"holiday removed by hand", [](CardRecord& c) { c.KyuHi[1][7] = 0; }, 1, false},
      {"employee no longer in the master", [](CardRecord&) {}, 9, false},
  };
  CompanyRecord company = CompanyWithCardItems();
  company.Sime = 25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutEmployee(1, Employee(c.employee_code, kSundays));
    CardRecord card = OldCard(1, 5);
    card.Sime = 20;
    card.Dan = 16;
    card.KyuHi = kSundaysClosing20;
    c.edit(card);
    Put(1, card);

    EXPECT_EQ(Apply(company, 5), (CardUpdateResult{1, c.takes_new_period ? 0 : 1}));

    const CardRecord after = Card(1);
    EXPECT_EQ(after.TeyuST, 7);  // the other items are taken all the same
    EXPECT_EQ(after.Dakoku, card.Dakoku);
    if (c.takes_new_period) {
      EXPECT_EQ(after.Sime, 25);
      EXPECT_EQ(after.KyuHi, kSundaysClosing25);
    } else {
      EXPECT_EQ(after.Sime, 20);
      EXPECT_EQ(after.KyuHi, card.KyuHi);
    }
  }

  // 0 is the month end of older files: a stamped card's days do not move with 31.
  CardRecord month_end = OldCard(1, 5);
  month_end.Sime = 0;
  month_end.Dakoku[0][1][kArrivalColumn] = "09:00";
  Put(1, month_end);
  company.Sime = 31;
  EXPECT_EQ(Apply(company, 5), (CardUpdateResult{1, 0}));
  EXPECT_EQ(Card(1).Sime, 31);
}

TEST_F(ApplyCompanyToCardsTest, CardsFindTheirEmployeeByRecordThenByCode) {
  // Record 3 shares code 1 with record 1; record 2 now holds another employee.
  const EmployeeRecord sundays = Employee(1, kSundays);
  const EmployeeRecord saturdays = Employee(1, kSaturdays);
  PutEmployee(1, sundays);
  PutEmployee(2, Employee(5, kSaturdays));
  PutEmployee(3, saturdays);
  CompanyRecord company = CompanyWithCardItems();
  company.Sime = 20;
  Put(1, CreateCard(saturdays, 3, company, 5, kYear));
  CardRecord moved = CreateCard(sundays, 1, company, 6, kYear);
  moved.JyuRec = 2;
  Put(2, moved);

  company.Sime = 25;
  EXPECT_EQ(Apply(company, 5), (CardUpdateResult{2, 0}));

  EXPECT_EQ(Card(1).Sime, 25);
  EXPECT_EQ(Card(1).KyuHi, CreateCard(saturdays, 3, company, 5, kYear).KyuHi);
  EXPECT_EQ(Card(2).Sime, 25);
  EXPECT_EQ(Card(2).KyuHi, CreateCard(sundays, 1, company, 6, kYear).KyuHi);
}

TEST_F(ApplyCompanyToCardsTest, UnwritableCompanyNameTouchesNoCard) {
  // The first card keeps its own name for that slot, so only the second would need the text.
  CardRecord first = OldCard(1, 5);
  first.TeaG[2] = 100;
  Put(1, first);
  Put(2, OldCard(1, 6));
  const std::string before = ReadFileBytes(data_path());
  CompanyRecord company = CompanyWithCardItems();
  company.Tea[2].text = "\xF0\x9F\x98\x80";
  EXPECT_THROW(Apply(company, 1), FileError);
  EXPECT_EQ(ReadFileBytes(data_path()), before);
}

}  // namespace
}  // namespace rokuvane
