#include "store/employee_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/card_files.h"
#include "store/card_record.h"
#include "store/file_error.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using rokuvane::testing::TempDir;

// 2001-04-01 12:00:00 is day 36982.5 of the record date-time.
const DateTime kNow{{2001, 4, 1}, 12, 0, 0};
constexpr double kNowSerial = 36982.5;

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using testing::WriteFileBytes;

EmployeeRecord Employee(std::int16_t code, const std::string& name, std::int16_t need = 0) {
  EmployeeRecord e;
  e.Code = code;
  e.Nama = name;
  e.Need = need;
  e.Ver = "131";
  return e;
}

// An employee file holding the records in this order.
class EmployeeFileTest : public ::testing::Test {
 protected:
  std::filesystem::path path() const { return dir_ / kEmployeeFileName; }

  RecordFile FileWith(const std::vector<EmployeeRecord>& records) {
    RecordFile file = OpenEmployeeFile(path());
    for (std::size_t i = 0; i < records.size(); ++i) {
      WriteEmployee(file, static_cast<std::int64_t>(i + 1), records[i]);
    }
    return file;
  }

  RecordFile FileWithCodes(const std::vector<std::int16_t>& codes) {
    std::vector<EmployeeRecord> records;
    for (std::int16_t code : codes) records.push_back(Employee(code, "N" + std::to_string(code)));
    return FileWith(records);
  }

  TempDir dir_;
  FixedClock clock_{kNow};
};

// ---------------------------------------------------------------- counting and plain access

TEST_F(EmployeeFileTest, PathIsTheCompanyFolderFollowedByTheFileName) {
  EXPECT_EQ(EmployeeFilePath("/data/Kaisya/"), std::filesystem::path("/data/Kaisya/Jyugyo.mas"));
}

TEST_F(EmployeeFileTest, EmptyFileHasNoRecordsAndAppendsAtOne) {
  RecordFile file = OpenEmployeeFile(path());
  EXPECT_EQ(CountEmployees(file), 0);
  EXPECT_EQ(NextRecordNumber(file), 1);
  EXPECT_TRUE(BuildCodeOrder(file).empty());
  EXPECT_EQ(SuggestNewCode(file), std::nullopt);
}

TEST_F(EmployeeFileTest, APartialTailDoesNotCountAsARecord) {
  WriteFileBytes(path(), std::string(2 * kEmployeeRecordSize + 100, '\x01'));
  RecordFile file = OpenEmployeeFile(path());
  EXPECT_EQ(CountEmployees(file), 2);
  EXPECT_EQ(NextRecordNumber(file), 3);
}

TEST_F(EmployeeFileTest, ARecordBeyondTheEndReadsAsAnUnwrittenRecord) {
  RecordFile file = FileWithCodes({4});
  EmployeeRecord beyond = ReadEmployee(file, 2);
  EXPECT_TRUE(IsUnwrittenEmployee(beyond));
  EXPECT_EQ(beyond.Code, 0);
  EXPECT_FALSE(IsUnwrittenEmployee(ReadEmployee(file, 1)));
  // A record made in memory was never read, so it is not an unwritten record of the file.
  EXPECT_FALSE(IsUnwrittenEmployee(EmployeeRecord{}));
}

TEST_F(EmployeeFileTest, WritingPastTheEndLeavesAZeroGap) {
  {
    RecordFile file = OpenEmployeeFile(path());
    WriteEmployee(file, 3, Employee(8, "佐藤"));
  }
  std::string bytes = FileBytes(path());
  ASSERT_EQ(bytes.size(), 3 * kEmployeeRecordSize);
  EXPECT_EQ(bytes.substr(0, 2 * kEmployeeRecordSize), std::string(2 * kEmployeeRecordSize, '\0'));
  RecordFile file = OpenEmployeeFile(path());
  EXPECT_EQ(ReadEmployee(file, 3).Nama.text, "佐藤");
  EXPECT_EQ(ReadEmployee(file, 3).Code, 8);
}

TEST_F(EmployeeFileTest, StampSetsVersionAndTheClocksMoment) {
  EmployeeRecord e;
  StampEmployee(e, clock_);
  EXPECT_EQ(e.Ver.text, "131");
  EXPECT_DOUBLE_EQ(e.Kousin, kNowSerial);
}

// ---------------------------------------------------------------- normalisation

TEST(NormaliseEmployeeTest, PremiumRates) {
  struct Case {
    std::int16_t stored;
    std::int16_t normalised;
  };
  for (Case c : std::vector<Case>{{25, 2500},
                                  {2550, 2550},
                                  {100, 10000},
                                  {101, 101},
                                  {1, 100},
                                  {0, 0},
                                  {-5, -500},
                                  {-400, -32768}}) {
    EmployeeRecord e;
    e.ZanWari = c.stored;
    e.SinWari = c.stored;
    NormaliseEmployee(e);
    EXPECT_EQ(e.ZanWari, c.normalised) << c.stored;
    EXPECT_EQ(e.SinWari, c.normalised) << c.stored;
  }
}

TEST(NormaliseEmployeeTest, WithholdingColumnAndLabourInsuranceFlag) {
  struct Case {
    std::int16_t co_gen, co_gen_after;
    std::int16_t roudo, roudo_after;
  };
  for (Case c : std::vector<Case>{
           {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 0, 3, 2}, {7, 0, 9, 2}, {-1, 0, -1, -1}}) {
    EmployeeRecord e;
    e.CoGen = c.co_gen;
    e.Roudo = c.roudo;
    NormaliseEmployee(e);
    EXPECT_EQ(e.CoGen, c.co_gen_after) << c.co_gen;
    EXPECT_EQ(e.Roudo, c.roudo_after) << c.roudo;
  }
}

TEST_F(EmployeeFileTest, AnOlderRecordsWholePercentReadsAsHundredths) {
  EmployeeRecord old = Employee(1, "古い");
  old.ZanWari = 25;
  old.SinWari = 2550;
  old.CoGen = 7;
  RecordFile file = FileWith({old});
  EmployeeRecord read = ReadEmployee(file, 1);
  EXPECT_EQ(read.ZanWari, 25);  // a plain read changes nothing
  NormaliseEmployee(read);
  EXPECT_EQ(read.ZanWari, 2500);
  EXPECT_EQ(read.SinWari, 2550);
  EXPECT_EQ(read.CoGen, 0);
}

// ---------------------------------------------------------------- code order

TEST_F(EmployeeFileTest, CodeOrderIsAscendingWithRecordNumbers) {
  RecordFile file = FileWith({Employee(3, "三郎"), Employee(1, "一郎"), Employee(2, "次郎")});
  std::vector<CodeOrderEntry> expected{{2, 1, "1 : 一郎"}, {3, 2, "2 : 次郎"}, {1, 3, "3 : 三郎"}};
  EXPECT_EQ(BuildCodeOrder(file), expected);
}

TEST_F(EmployeeFileTest, CodeOrderTrimsTheNameOnBothSides) {
  RecordFile file = FileWith({Employee(12, "  山田 ")});
  ASSERT_EQ(BuildCodeOrder(file).size(), 1u);
  EXPECT_EQ(BuildCodeOrder(file)[0].text, "12 : 山田");
  EXPECT_EQ(CodeOrderText(7, ""), "7 : ");
  // A full-width space is part of the name.
  EXPECT_EQ(CodeOrderText(7, "　田中　"), "7 : 　田中　");
}

TEST_F(EmployeeFileTest, ADuplicateCodeIsListedOnlyForItsFirstRecord) {
  RecordFile file = FileWith({Employee(5, "A"), Employee(3, "B"), Employee(5, "C")});
  std::vector<CodeOrderEntry> expected{{2, 3, "3 : B"}, {1, 5, "5 : A"}};
  EXPECT_EQ(BuildCodeOrder(file), expected);
}

TEST_F(EmployeeFileTest, ActiveOrderLeavesInactiveEmployeesOut) {
  RecordFile file =
      FileWith({Employee(2, "在籍"), Employee(1, "退職", 1), Employee(3, "休職", -1)});
  std::vector<CodeOrderEntry> active{{1, 2, "2 : 在籍"}};
  EXPECT_EQ(BuildCodeOrder(file, CodeOrderScope::kActiveOnly), active);
  EXPECT_EQ(BuildCodeOrder(file, CodeOrderScope::kAllRecords).size(), 3u);
}

TEST_F(EmployeeFileTest, CodeOrderOfADamagedFileCompletes) {
  std::mt19937 random(5);
  std::string bytes(3 * kEmployeeRecordSize + 17, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  WriteFileBytes(path(), bytes);
  RecordFile file = OpenEmployeeFile(path());
  std::vector<CodeOrderEntry> order = BuildCodeOrder(file);
  EXPECT_LE(order.size(), 3u);
  EXPECT_FALSE(order.empty());
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1].code, order[i].code);
  EXPECT_EQ(FileBytes(path()), bytes);  // reading changed nothing
}

// ---------------------------------------------------------------- new record

CompanyRecord SampleCompany() {
  CompanyRecord c;
  c.Sya = "株式会社";
  c.Dan = 15;
  c.SajiNeF = {5, 10, 15};
  c.TeiST = "08:30";
  c.TeiEN = "17:30";
  for (int i = 0; i < 8; ++i) {
    c.KyuST[i] = std::to_string(10 + i) + ":00";
    c.KyuEN[i] = std::to_string(10 + i) + ":45";
    c.KyuSi[i] = static_cast<std::uint8_t>(i % 2);
  }
  for (int r = 0; r < 6; ++r) {
    for (int col = 0; col < 6; ++col) c.Kyujitu[r][col] = static_cast<std::int16_t>(r * 6 + col);
  }
  c.KyujituWari = 25.0f;
  c.KyujituTea = 500;
  c.KijyuF = 10;
  c.KuriFS = 1;
  c.KuriFE = 2;
  c.KoutuDay = 400;
  c.koutuTei = 9000;
  c.koutuKei = 2;
  c.KoutuNiti = 18;
  c.Kinyu = 9;
  c.Ginkou = "ｷﾞﾝｺｳ";
  c.SitenBan = 123;
  c.SitenMei = "ｼﾃﾝ";
  c.YokinSyu = 2;
  c.KouzaBan = 99;
  c.ZanWariCHK = 1;
  c.ZanWari = 25;
  c.ZanWariOP = 1;
  c.ZanJitu = 480;
  c.ZanFun = 1020;
  c.SinWariCHK = 1;
  c.SinWari = 3000;
  c.SinWariST = 1320;
  c.SinWariEN = 300;
  c.Op = 1;
  return c;
}

TEST(NewEmployeeRecordTest, TakesTheDefaultsOfTheCompany) {
  CompanyRecord company = SampleCompany();
  EmployeeRecord e = NewEmployeeRecord(company);
  EXPECT_EQ(e.Code, 0);
  EXPECT_EQ(e.Nama.text, "");
  EXPECT_EQ(e.ku, kPayHourly);
  EXPECT_EQ(e.Ti[0].text, "24:00");
  for (int i = 1; i < 6; ++i) EXPECT_EQ(e.Ti[i].text, "") << i;
  EXPECT_EQ(e.Kyu, (std::array<std::int32_t, 6>{}));
  EXPECT_EQ(e.KKyu, (std::array<std::int32_t, 5>{}));
  EXPECT_EQ(e.TeiST.text, "08:30");
  EXPECT_EQ(e.TeiEN.text, "17:30");
  EXPECT_EQ(e.Sei, 0);
  EXPECT_EQ(e.Fu, 0);
  EXPECT_EQ(e.Koyo, 1);
  EXPECT_EQ(e.Saji, (std::array<std::int16_t, 3>{5, 10, 15}));
  EXPECT_EQ(e.Dan, 15);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(e.KyuST[i], company.KyuST[i]) << i;
    EXPECT_EQ(e.KyuEN[i], company.KyuEN[i]) << i;
  }
  EXPECT_EQ(e.KyuSi, company.KyuSi);
  EXPECT_EQ(e.Siha, 0);
  EXPECT_EQ(e.Need, 0);
  EXPECT_EQ(e.Ver.text, "131");
  EXPECT_EQ(e.Kyujitu, company.Kyujitu);
  EXPECT_EQ(e.KyujituWari, 25.0f);
  EXPECT_EQ(e.KyujituTea, 500);
  EXPECT_EQ(e.KijyuF, 10);
  EXPECT_EQ(e.KuriFS, 1);
  EXPECT_EQ(e.KuriFE, 2);
  EXPECT_EQ(e.KoutuDay, 400);
  EXPECT_EQ(e.koutuTei, 9000);
  EXPECT_EQ(e.koutuKei, 2);
  EXPECT_EQ(e.KoutuNiti, 18);
  EXPECT_EQ(e.Kinyu, 9);
  EXPECT_EQ(e.Ginkou.text, "ｷﾞﾝｺｳ");
  EXPECT_EQ(e.SitenBan, 123);
  EXPECT_EQ(e.SitenMei.text, "ｼﾃﾝ");
  // The employee's own account starts empty, whatever the company's paying account is.
  EXPECT_EQ(e.YokinSyu, 1);
  EXPECT_EQ(e.KouzaBan, 0);
  EXPECT_EQ(e.YokinSya.text, "");
  EXPECT_EQ(e.Kousin, 0.0);
  EXPECT_EQ(e.ZanWariCHK, 1);
  EXPECT_EQ(e.ZanWari, 2500);
  EXPECT_EQ(e.ZanWariOP, 1);
  EXPECT_EQ(e.ZanJitu, 480);
  EXPECT_EQ(e.ZanFun, 1020);
  EXPECT_EQ(e.SinWariCHK, 1);
  EXPECT_EQ(e.SinWari, 3000);
  EXPECT_EQ(e.SinWariST, 1320);
  EXPECT_EQ(e.SinWariEN, 300);
  EXPECT_EQ(e.TuKM, 0.0f);
  EXPECT_EQ(e.Op, 0);  // not the company default: it comes from the record shown before
  EXPECT_EQ(e.CoGen, 0);
  EXPECT_EQ(e.Roudo, 1);
}

TEST(NewEmployeeRecordTest, LastBandEndsAtTheEndOfTheCompanysDay) {
  CompanyRecord company = SampleCompany();
  company.Shinya = 1;
  EXPECT_EQ(NewEmployeeRecord(company).Ti[0].text, "48:00");
  company.Shinya = 0;
  EXPECT_EQ(NewEmployeeRecord(company).Ti[0].text, "24:00");
}

TEST(NewEmployeeRecordTest, RowsOfTheFirstTableAreFifteenOrSixteen) {
  for (auto [company_dan, employee_dan] : std::vector<std::pair<std::int16_t, std::int16_t>>{
           {15, 15}, {16, 16}, {0, 16}, {31, 16}, {-1, 16}}) {
    CompanyRecord company = SampleCompany();
    company.Dan = company_dan;
    EXPECT_EQ(NewEmployeeRecord(company).Dan, employee_dan) << company_dan;
  }
}

TEST(NewEmployeeRecordTest, KeepsOpAndHolidayFlagOfTheRecordShownBefore) {
  EmployeeRecord before = Employee(3, "前");
  before.Op = 1;
  before.CheckSyuku = 1;
  before.TuKM = 12.5f;
  EmployeeRecord e = NewEmployeeRecord(SampleCompany(), before);
  EXPECT_EQ(e.Op, 1);
  EXPECT_EQ(e.CheckSyuku, 1);
  EXPECT_EQ(e.TuKM, 0.0f);
  EXPECT_EQ(e.Code, 0);
}

TEST(NewEmployeeRecordTest, EncodesCompanyTextsAfreshAndUnusedAreasAsZeros) {
  // The company record as read from a file whose texts are padded with NULs.
  Bytes company_bytes = EncodeCompany(SampleCompany());
  std::string nul_padded_start = "8:00";
  for (std::size_t i = 0; i < 5; ++i) {
    company_bytes[364 + i] = i < nul_padded_start.size() ? nul_padded_start[i] : '\0';
  }
  CompanyRecord company = DecodeCompany(company_bytes);
  ASSERT_EQ(company.TeiST.text, "8:00");

  Bytes bytes = EncodeEmployee(NewEmployeeRecord(company));
  auto at = [&](std::size_t offset, std::size_t width) {
    return std::string(bytes.begin() + offset, bytes.begin() + offset + width);
  };
  EXPECT_EQ(at(88, 5), "8:00 ");                // TeiST padded with a space, not the company's NUL
  EXPECT_EQ(at(34, 5), "24:00");                // Ti(0)
  EXPECT_EQ(at(39, 25), std::string(25, ' '));  // Ti(1..5) blank
  EXPECT_EQ(at(172, 5), std::string(5, '\0'));  // the unused third break slots
  EXPECT_EQ(at(187, 5), std::string(5, '\0'));
  EXPECT_EQ(at(254, 60), std::string(60, '\0'));    // Spare1
  EXPECT_EQ(at(613, 155), std::string(155, '\0'));  // Spare2
  EXPECT_EQ(at(316, 3), "131");
  EXPECT_EQ(at(2, 30), std::string(30, ' '));  // an empty name, written as blanks
}

// ---------------------------------------------------------------- code of a new employee

TEST_F(EmployeeFileTest, NewCodeFollowsTheLastRecord) {
  struct Case {
    std::vector<std::int16_t> codes;
    std::optional<std::int16_t> proposal;
  };
  std::vector<Case> cases{
      {{5, 9}, 10},    {{9, 5}, 6},  // the last record, not the highest code
      {{7, 6}, 8},                   // last + 1 is taken: the highest + 1
      {{1, 32767}, 2},               // no code after the last: the lowest free one
      {{32767, 0}, 1},               // an unwritten last record
      {{2, -8}, 3},                  // a damaged code gives no negative proposal
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path());
    RecordFile file = FileWithCodes(c.codes);
    EXPECT_EQ(SuggestNewCode(file), c.proposal) << c.codes.front() << "," << c.codes.back();
  }
}

TEST(NewCodeTakenMessageTest, NumbersCarryTheBlankOfTheSignPosition) {
  EXPECT_EQ(NewCodeTakenMessage(5, 10),
            "ｺｰﾄﾞ[  5 ]は、すでに使われています。最終レコードの次のｺｰﾄﾞNo.[  10 ]をセットします。");
}

TEST_F(EmployeeFileTest, CodeInUseLooksAtEveryRecord) {
  RecordFile file = FileWithCodes({4, 8, 4});
  EXPECT_TRUE(EmployeeCodeInUse(file, 4));
  EXPECT_TRUE(EmployeeCodeInUse(file, 8));
  EXPECT_FALSE(EmployeeCodeInUse(file, 5));
}

// ---------------------------------------------------------------- code change

TEST_F(EmployeeFileTest, CodeChangeCheck) {
  using Outcome = CodeChangeCheck::Outcome;
  struct Case {
    std::vector<std::int16_t> codes;
    std::int64_t new_code;
    Outcome outcome;
    std::int16_t suggestion;
  };
  std::vector<Case> cases{
      {{3, 9, 5}, 0, Outcome::kAbandon, 0},     {{3, 9, 5}, -4, Outcome::kAbandon, 0},
      {{3, 9, 5}, 32768, Outcome::kAbandon, 0}, {{3, 9, 5}, 4, Outcome::kFree, 0},
      {{3, 9, 5}, 3, Outcome::kTaken, 10},  // its own code counts as taken
      {{3, 9, 5}, 5, Outcome::kTaken, 10},  // the highest code, not the last record's
      {{1, 32767}, 1, Outcome::kTaken, 2},  // no code after the highest: the lowest free one
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path());
    RecordFile file = FileWithCodes(c.codes);
    CodeChangeCheck check = CheckCodeChange(file, c.new_code);
    EXPECT_EQ(check.outcome, c.outcome) << c.new_code;
    if (c.outcome == Outcome::kTaken) {
      EXPECT_EQ(check.suggestion, c.suggestion) << c.new_code;
      EXPECT_EQ(check.message, CodeChangeTakenMessage(c.new_code, c.suggestion));
    } else {
      EXPECT_EQ(check.message, "");
    }
  }
}

TEST(CodeChangeTakenMessageTest, OnlyTheNewCodeCarriesTheSignBlank) {
  EXPECT_EQ(CodeChangeTakenMessage(5, 10),
            "ｺｰﾄﾞ[  5 ]は、すでに使われています。最終コードの次のｺｰﾄﾞNo.[ 10 ]をセットします。");
  EXPECT_EQ(CodeChangeTakenMessage(-5, 10),
            "ｺｰﾄﾞ[ -5 ]は、すでに使われています。最終コードの次のｺｰﾄﾞNo.[ 10 ]をセットします。");
}

// Cards of two year folders: 2001 is the open year, 2000 another one.
class CodeChangeTest : public EmployeeFileTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "2000");
    std::filesystem::create_directories(dir_ / "2001");
  }

  static CardRecord Card(std::int16_t code, std::int16_t month, const std::string& name) {
    CardRecord card;
    card.Code = code;
    card.Tuki = month;
    card.Nama = name;
    card.Kyu = {1000, 1100, 1200, 0, 0};
    card.Spare2[5] = 0x5A;
    return card;
  }

  static void Store(CardFiles& files, const std::vector<CardRecord>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
      auto n = static_cast<std::int64_t>(i + 1);
      files.data().Write(n, EncodeCardRecord(cards[i]));
      files.index().Write(n, EncodeCardIndexEntry(IndexEntryOf(cards[i])));
    }
  }

  static std::string Bytes0(const RecordFile& file, std::int64_t n) {
    Bytes bytes = file.Read(n);
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(CodeChangeTest, RewritesTheOpenYearsIndexAndCardsAndTheEmployee) {
  RecordFile employees = FileWith({Employee(5, "山田"), Employee(7, "鈴木")});
  std::string other_employee = Bytes0(employees, 2);
  CardFiles other_year(dir_ / "2000");
  Store(other_year, {Card(5, 12, "山田")});
  CardFiles open_year(dir_ / "2001");
  Store(open_year, {Card(5, 4, "山田"), Card(7, 4, "鈴木"), Card(5, 5, "山田")});
  std::string card1 = Bytes0(open_year.data(), 1);
  std::string card2 = Bytes0(open_year.data(), 2);

  EXPECT_EQ(ChangeEmployeeCode(employees, 1, 5, 12, open_year, clock_), 2);

  std::vector<CardIndexEntry> index;
  for (std::int64_t n = 1; n <= open_year.index().Count(); ++n) {
    index.push_back(DecodeCardIndexEntry(open_year.index().Read(n)));
  }
  EXPECT_EQ(index, (std::vector<CardIndexEntry>{{12, 4}, {7, 4}, {12, 5}}));
  EXPECT_EQ(DecodeCardRecord(open_year.data().Read(1)).Code, 12);
  EXPECT_EQ(DecodeCardRecord(open_year.data().Read(3)).Code, 12);
  // Only the code of a card changes: bytes 0-1, little-endian 12.
  std::string expected_card1 = card1;
  expected_card1[0] = 12;
  expected_card1[1] = 0;
  EXPECT_EQ(Bytes0(open_year.data(), 1), expected_card1);
  EXPECT_EQ(Bytes0(open_year.data(), 2), card2);
  // Another year keeps the old code.
  EXPECT_EQ(DecodeCardRecord(other_year.data().Read(1)).Code, 5);
  EXPECT_EQ(DecodeCardIndexEntry(other_year.index().Read(1)).Code, 5);

  EmployeeRecord changed = ReadEmployee(employees, 1);
  EXPECT_EQ(changed.Code, 12);
  EXPECT_EQ(changed.Nama.text, "山田");
  EXPECT_DOUBLE_EQ(changed.Kousin, kNowSerial);
  EXPECT_EQ(Bytes0(employees, 2), other_employee);
}

TEST_F(CodeChangeTest, AnIndexLongerThanTheCardFileMakesNoCardUp) {
  RecordFile employees = FileWith({Employee(5, "山田")});
  CardFiles open_year(dir_ / "2001");
  Store(open_year, {Card(5, 4, "山田")});
  open_year.index().Write(2, EncodeCardIndexEntry({5, 6}));
  open_year.index().Write(3, EncodeCardIndexEntry({5, 7}));

  EXPECT_EQ(ChangeEmployeeCode(employees, 1, 5, 6, open_year, clock_), 3);
  EXPECT_EQ(open_year.data().Count(), 1);
  EXPECT_EQ(DecodeCardRecord(open_year.data().Read(1)).Code, 6);
  EXPECT_EQ(DecodeCardIndexEntry(open_year.index().Read(3)), (CardIndexEntry{6, 7}));
}

TEST_F(CodeChangeTest, ARecordNotYetInTheFileIsLeftToItsRegistration) {
  RecordFile employees = FileWith({Employee(5, "山田")});
  std::string before = FileBytes(path());
  CardFiles open_year(dir_ / "2001");
  EXPECT_EQ(ChangeEmployeeCode(employees, 2, 6, 9, open_year, clock_), 0);
  EXPECT_EQ(FileBytes(path()), before);
}

TEST_F(CodeChangeTest, AnUnusableCodeChangesNothing) {
  RecordFile employees = FileWith({Employee(5, "山田")});
  std::string before = FileBytes(path());
  CardFiles open_year(dir_ / "2001");
  Store(open_year, {Card(5, 4, "山田")});
  std::string cards_before = FileBytes(dir_ / "2001" / kCardDataFileName);
  for (std::int16_t bad : {std::int16_t{0}, std::int16_t{-3}}) {
    EXPECT_THROW(ChangeEmployeeCode(employees, 1, 5, bad, open_year, clock_),
                 std::invalid_argument);
  }
  EXPECT_EQ(FileBytes(path()), before);
  EXPECT_EQ(FileBytes(dir_ / "2001" / kCardDataFileName), cards_before);
}

TEST_F(CodeChangeTest, WithoutAnOpenYearNothingIsWritten) {
  RecordFile employees = FileWith({Employee(5, "山田")});
  std::string before = FileBytes(path());
  CardFiles none;
  EXPECT_THROW(ChangeEmployeeCode(employees, 1, 5, 6, none, clock_), FileError);
  EXPECT_EQ(FileBytes(path()), before);
}

// ---------------------------------------------------------------- midnight switch

struct BandCase {
  const char* name;
  bool switch_on;
  std::array<const char*, 6> ti_before;
  std::array<const char*, 6> ti_after;
  std::array<std::int32_t, 6> kyu_after;
  bool changed;
};

const std::array<std::int32_t, 6> kRates{1000, 1100, 1200, 1300, 1400, 77};

TEST(SwitchBandsToMidnightTest, Cases) {
  std::vector<BandCase> cases{
      {"on: single band",
       true,
       {"24:00", "", "", "", "", ""},
       {"48:00", "", "", "", "", ""},
       kRates,
       true},
      {"on: last of two bands",
       true,
       {"10:00", "24:00", "", "", "", ""},
       {"10:00", "48:00", "", "", "", ""},
       kRates,
       true},
      {"on: last of five bands",
       true,
       {"06:00", "09:00", "12:00", "18:00", "24:00", ""},
       {"06:00", "09:00", "12:00", "18:00", "48:00", ""},
       kRates,
       true},
      {"on: band 4 is last whatever Ti(5) holds",
       true,
       {"06:00", "09:00", "12:00", "18:00", "24:00", "x"},
       {"06:00", "09:00", "12:00", "18:00", "48:00", "x"},
       kRates,
       true},
      {"on: no band ends at 24:00",
       true,
       {"10:00", "20:00", "", "", "", ""},
       {"10:00", "20:00", "", "", "", ""},
       kRates,
       false},
      {"on: already 48:00",
       true,
       {"48:00", "", "", "", "", ""},
       {"48:00", "", "", "", "", ""},
       kRates,
       false},
      {"on: 24:00 followed by a used band",
       true,
       {"10:00", "24:00", "30:00", "", "", ""},
       {"10:00", "24:00", "30:00", "", "", ""},
       kRates,
       false},
      {"off: single band",
       false,
       {"48:00", "", "", "", "", ""},
       {"24:00", "", "", "", "", ""},
       kRates,
       true},
      {"off: 30:00 in band 1",
       false,
       {"10:00", "30:00", "48:00", "", "", ""},
       {"10:00", "24:00", "", "", "", ""},
       {1000, 1100, 0, 0, 0, 77},
       true},
      {"off: 24:30 in band 1",
       false,
       {"10:00", "24:30", "30:00", "40:00", "48:00", ""},
       {"10:00", "24:00", "", "", "", ""},
       {1000, 1100, 0, 0, 0, 77},
       true},
      {"off: band 0 past 24:00",
       false,
       {"30:00", "48:00", "", "", "", ""},
       {"24:00", "", "", "", "", ""},
       {1000, 0, 0, 0, 0, 77},
       true},
      {"off: the fifth band",
       false,
       {"06:00", "09:00", "12:00", "18:00", "36:00", ""},
       {"06:00", "09:00", "12:00", "18:00", "24:00", ""},
       kRates,
       true},
      {"off: nothing after 24:00",
       false,
       {"10:00", "24:00", "", "", "", ""},
       {"10:00", "24:00", "", "", "", ""},
       kRates,
       false},
      {"off: blank bands",
       false,
       {"", "", "", "", "", ""},
       {"", "", "", "", "", ""},
       kRates,
       false},
  };
  for (const BandCase& c : cases) {
    EmployeeRecord e;
    for (int i = 0; i < 6; ++i) e.Ti[i] = c.ti_before[i];
    e.Kyu = kRates;
    e.KKyu = {2000, 2100, 2200, 2300, 2400};
    EXPECT_EQ(SwitchBandsToMidnight(e, c.switch_on), c.changed) << c.name;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(e.Ti[i].text, c.ti_after[i]) << c.name << " Ti " << i;
    EXPECT_EQ(e.Kyu, c.kyu_after) << c.name;
    // Holiday rates stay as they were.
    EXPECT_EQ(e.KKyu, (std::array<std::int32_t, 5>{2000, 2100, 2200, 2300, 2400})) << c.name;
  }
}

TEST_F(EmployeeFileTest, MidnightSwitchWritesEveryRecordBackWithTheMoment) {
  EmployeeRecord day = Employee(1, "日勤");
  day.Ti[0] = "10:00";
  day.Ti[1] = "24:00";
  day.Kyu = kRates;
  EmployeeRecord untouched = Employee(2, "早番");
  untouched.Ti[0] = "12:00";
  untouched.Ti[1] = "18:00";
  untouched.Kousin = 100.25;
  RecordFile file = FileWith({day, untouched});
  // A third record of random bytes, and a partial tail.
  std::mt19937 random(11);
  std::string tail(300, '\0');
  for (char& c : tail) c = static_cast<char>(random());
  std::string noise(kEmployeeRecordSize, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  file.Write(3, Bytes(noise.begin(), noise.end()));
  file.Close();
  {
    std::ofstream out(path(), std::ios::binary | std::ios::app);
    out << tail;
  }
  std::string before = FileBytes(path());

  RecordFile reopened = OpenEmployeeFile(path());
  ApplyMidnightSwitch(reopened, true, clock_);

  std::string after = FileBytes(path());
  ASSERT_EQ(after.size(), before.size());
  std::string expected = before;
  std::uint64_t now_bits = std::bit_cast<std::uint64_t>(kNowSerial);
  for (std::size_t record = 0; record < 3; ++record) {
    for (std::size_t i = 0; i < 8; ++i) {
      expected[record * kEmployeeRecordSize + 569 + i] = static_cast<char>(now_bits >> (8 * i));
    }
  }
  expected.replace(34 + 5, 5, "48:00");  // record 1, Ti(1)
  EXPECT_EQ(after, expected);
}

TEST_F(EmployeeFileTest, MidnightSwitchOffCutsTheBandsOfTheFile) {
  EmployeeRecord night = Employee(1, "夜勤");
  night.Ti[0] = "22:00";
  night.Ti[1] = "30:00";
  night.Ti[2] = "48:00";
  night.Kyu = kRates;
  RecordFile file = FileWith({night});
  ApplyMidnightSwitch(file, false, clock_);
  EmployeeRecord read = ReadEmployee(file, 1);
  EXPECT_EQ(read.Ti[1].text, "24:00");
  EXPECT_EQ(read.Ti[2].text, "");
  EXPECT_EQ(read.Kyu, (std::array<std::int32_t, 6>{1000, 1100, 0, 0, 0, 77}));
  EXPECT_DOUBLE_EQ(read.Kousin, kNowSerial);
}

TEST_F(EmployeeFileTest, MidnightSwitchOnAnEmptyFileWritesNothing) {
  RecordFile file = OpenEmployeeFile(path());
  ApplyMidnightSwitch(file, true, clock_);
  EXPECT_EQ(std::filesystem::file_size(path()), 0u);
}

}  // namespace
}  // namespace rokuvane
