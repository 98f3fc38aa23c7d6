#include "store/employee_batch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "store/employee_file.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;

// A company whose batch items all depend on `seed` (1..3): seed 1 differs from the others in
// every item, and items that can take more than two values differ between all three.
CompanyRecord Defaults(int seed) {
  const bool first = seed == 1;
  CompanyRecord c;
  c.Dan = first ? 16 : 15;
  for (int i = 0; i < 3; ++i) c.SajiNeF[i] = static_cast<std::int16_t>(seed + i);
  for (int i = 0; i < 8; ++i) {
    c.KyuST[i] = std::to_string(10 + seed % 10) + ":0" + std::to_string(i);
    c.KyuEN[i] = std::to_string(10 + seed % 10) + ":1" + std::to_string(i);
  }
  c.TeiST = "0" + std::to_string(seed % 10) + ":00";
  c.TeiEN = std::to_string(10 + seed % 10) + ":30";
  for (int r = 0; r < 6; ++r) {
    for (int col = 0; col < 6; ++col) c.Kyujitu[r][col] = static_cast<std::int16_t>(seed + r + col);
  }
  c.KyujituWari = static_cast<float>(seed) + 0.5f;
  c.KyujituTea = 1000 * seed;
  c.KijyuF = static_cast<std::int16_t>(seed);
  c.KuriFS = static_cast<std::int16_t>(seed % 6);
  c.KuriFE = static_cast<std::int16_t>((seed + 1) % 6);
  c.KoutuDay = 100 * seed;
  c.koutuTei = 2000 * seed;
  c.koutuKei = static_cast<std::int16_t>(seed % 4);
  c.KoutuNiti = static_cast<std::int16_t>(seed + 10);
  c.Kinyu = static_cast<std::int16_t>(seed + 1000);
  c.SitenBan = static_cast<std::int16_t>(seed + 100);
  c.Ginkou = "ｷﾞﾝｺｳ" + std::to_string(seed);
  c.SitenMei = "ｼﾃﾝ" + std::to_string(seed);
  c.ZanWariCHK = first ? 1 : 0;
  c.ZanWari = static_cast<std::int16_t>(2500 + seed);
  c.ZanWariOP = static_cast<std::int16_t>(seed % 3);
  c.ZanJitu = static_cast<std::int16_t>(480 + seed);
  c.ZanFun = static_cast<std::int16_t>(1020 + seed);
  c.SinWariCHK = first ? 0 : 1;
  c.SinWari = static_cast<std::int16_t>(3000 + seed);
  c.SinWariST = static_cast<std::int16_t>(1320 + seed);
  c.SinWariEN = static_cast<std::int16_t>(300 + seed);
  return c;
}

// An employee holding exactly the batch items of `company`, and own values everywhere else.
EmployeeRecord EmployeeAt(const CompanyRecord& company) {
  EmployeeRecord e;
  e.Code = 7;
  e.Nama = "山田";
  e.Ti[0] = "24:00";
  e.Kyu[0] = 1000;
  e.KyuSi = {1, 0, 1, 0, 0, 0, 0, 1};
  e.CheckSyuku = 1;
  e.Op = 1;
  e.TuKM = 12.5f;
  e.YokinSyu = 2;
  e.KouzaBan = 1234567;
  e.YokinSya = "ﾔﾏﾀﾞ";
  e.Kousin = 36000.5;
  e.Ver = "130";
  e.Dan = company.Dan;
  for (int i = 0; i < 3; ++i) e.Saji[i] = company.SajiNeF[i];
  for (int i = 0; i < 8; ++i) {
    e.KyuST[i] = company.KyuST[i].text;
    e.KyuEN[i] = company.KyuEN[i].text;
  }
  e.TeiST = company.TeiST.text;
  e.TeiEN = company.TeiEN.text;
  e.Kyujitu = company.Kyujitu;
  e.KyujituWari = company.KyujituWari;
  e.KyujituTea = company.KyujituTea;
  e.KijyuF = company.KijyuF;
  e.KuriFS = company.KuriFS;
  e.KuriFE = company.KuriFE;
  e.KoutuDay = company.KoutuDay;
  e.koutuTei = company.koutuTei;
  e.koutuKei = company.koutuKei;
  e.KoutuNiti = company.KoutuNiti;
  e.Kinyu = company.Kinyu;
  e.SitenBan = company.SitenBan;
  e.Ginkou = company.Ginkou.text;
  e.SitenMei = company.SitenMei.text;
  e.ZanWariCHK = company.ZanWariCHK;
  e.ZanWari = company.ZanWari;
  e.ZanWariOP = company.ZanWariOP;
  e.ZanJitu = company.ZanJitu;
  e.ZanFun = company.ZanFun;
  e.SinWariCHK = company.SinWariCHK;
  e.SinWari = company.SinWari;
  e.SinWariST = company.SinWariST;
  e.SinWariEN = company.SinWariEN;
  return e;
}

// The employee with the batch items of `company` and everything else of `employee`.
EmployeeRecord WithItemsOf(const EmployeeRecord& employee, const CompanyRecord& company) {
  EmployeeRecord expected = EmployeeAt(company);
  EmployeeRecord own = employee;
  // Take every field from `own` except the batch items, which come from `expected`.
  own.Dan = expected.Dan;
  own.Saji = expected.Saji;
  own.KyuST = expected.KyuST;
  own.KyuEN = expected.KyuEN;
  own.TeiST = expected.TeiST;
  own.TeiEN = expected.TeiEN;
  own.Kyujitu = expected.Kyujitu;
  own.KyujituWari = expected.KyujituWari;
  own.KyujituTea = expected.KyujituTea;
  own.KijyuF = expected.KijyuF;
  own.KuriFS = expected.KuriFS;
  own.KuriFE = expected.KuriFE;
  own.KoutuDay = expected.KoutuDay;
  own.koutuTei = expected.koutuTei;
  own.koutuKei = expected.koutuKei;
  own.KoutuNiti = expected.KoutuNiti;
  own.Kinyu = expected.Kinyu;
  own.SitenBan = expected.SitenBan;
  own.Ginkou = expected.Ginkou;
  own.SitenMei = expected.SitenMei;
  own.ZanWariCHK = expected.ZanWariCHK;
  own.ZanWari = expected.ZanWari;
  own.ZanWariOP = expected.ZanWariOP;
  own.ZanJitu = expected.ZanJitu;
  own.ZanFun = expected.ZanFun;
  own.SinWariCHK = expected.SinWariCHK;
  own.SinWari = expected.SinWari;
  own.SinWariST = expected.SinWariST;
  own.SinWariEN = expected.SinWariEN;
  return own;
}

const CompanyRecord kPrevious = Defaults(1);
const CompanyRecord kCompany = Defaults(2);
const CompanyRecord kHandMade = Defaults(3);  // values an operator gave one employee by hand

TEST(ApplyCompanyDefaultsTest, AllItemsTakeTheCompanyValuesWhateverTheEmployeeHeld) {
  for (const CompanyRecord& held : {kPrevious, kHandMade}) {
    EmployeeRecord employee = EmployeeAt(held);
    ApplyCompanyDefaults(employee, kCompany, kPrevious, BatchScope::kAll);
    EXPECT_EQ(employee, WithItemsOf(EmployeeAt(held), kCompany));
  }
}

TEST(ApplyCompanyDefaultsTest, OnlyUnchangedReplacesItemsAtThePreviousDefault) {
  EmployeeRecord employee = EmployeeAt(kPrevious);
  ApplyCompanyDefaults(employee, kCompany, kPrevious, BatchScope::kOnlyUnchanged);
  EXPECT_EQ(employee, WithItemsOf(EmployeeAt(kPrevious), kCompany));
}

TEST(ApplyCompanyDefaultsTest, OnlyUnchangedKeepsItemsChangedByHand) {
  EmployeeRecord employee = EmployeeAt(kHandMade);
  ApplyCompanyDefaults(employee, kCompany, kPrevious, BatchScope::kOnlyUnchanged);
  EXPECT_EQ(employee, EmployeeAt(kHandMade));
}

TEST(ApplyCompanyDefaultsTest, ItemsAreJudgedOneByOne) {
  struct Case {
    const char* name;
    std::function<void(EmployeeRecord&)> change_by_hand;
    std::function<bool(const EmployeeRecord&)> kept_by_hand;
  };
  const std::vector<Case> cases = {
      {"TeiST", [](EmployeeRecord& e) { e.TeiST = "07:45"; },
       [](const EmployeeRecord& e) { return e.TeiST == "07:45"; }},
      {"break 3 start only", [](EmployeeRecord& e) { e.KyuST[3] = "12:00"; },
       [](const EmployeeRecord& e) {
         return e.KyuST[3] == "12:00" && e.KyuEN[3] == kCompany.KyuEN[3].text;
       }},
      {"break 7 end only", [](EmployeeRecord& e) { e.KyuEN[7] = "23:59"; },
       [](const EmployeeRecord& e) {
         return e.KyuEN[7] == "23:59" && e.KyuST[7] == kCompany.KyuST[7].text;
       }},
      {"Saji 1", [](EmployeeRecord& e) { e.Saji[1] = 45; },
       [](const EmployeeRecord& e) {
         return e.Saji[1] == 45 && e.Saji[0] == kCompany.SajiNeF[0] &&
                e.Saji[2] == kCompany.SajiNeF[2];
       }},
      {"one holiday entry keeps the whole table", [](EmployeeRecord& e) { e.Kyujitu[5][5] = 0; },
       [](const EmployeeRecord& e) {
         auto table = kPrevious.Kyujitu;
         table[5][5] = 0;
         return e.Kyujitu == table;
       }},
      {"bank name", [](EmployeeRecord& e) { e.Ginkou = "ﾍﾞﾂ"; },
       [](const EmployeeRecord& e) { return e.Ginkou == "ﾍﾞﾂ" && e.Kinyu == kCompany.Kinyu; }},
      {"late-night end", [](EmployeeRecord& e) { e.SinWariEN = 360; },
       [](const EmployeeRecord& e) {
         return e.SinWariEN == 360 && e.SinWariST == kCompany.SinWariST;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmployeeRecord employee = EmployeeAt(kPrevious);
    c.change_by_hand(employee);
    ApplyCompanyDefaults(employee, kCompany, kPrevious, BatchScope::kOnlyUnchanged);
    EXPECT_TRUE(c.kept_by_hand(employee));
    EXPECT_EQ(employee.TeiEN, kCompany.TeiEN.text);
    EXPECT_EQ(employee.KoutuDay, kCompany.KoutuDay);
  }
}

TEST(ApplyCompanyDefaultsTest, TextsCompareWithoutTrailingBlanks) {
  EmployeeRecord employee = EmployeeAt(kPrevious);
  employee.TeiST = kPrevious.TeiST.text + "  ";
  ApplyCompanyDefaults(employee, kCompany, kPrevious, BatchScope::kOnlyUnchanged);
  EXPECT_EQ(employee.TeiST, kCompany.TeiST.text);
}

TEST(ApplyCompanyDefaultsTest, WholePercentRatesOfOlderRecordsCompareAsHundredths) {
  CompanyRecord previous = kPrevious;
  previous.ZanWari = 2500;
  previous.SinWari = 3000;
  EmployeeRecord employee = EmployeeAt(previous);
  employee.ZanWari = 25;  // an older record: whole percent
  employee.SinWari = 35;  // 3500, not the default
  ApplyCompanyDefaults(employee, kCompany, previous, BatchScope::kOnlyUnchanged);
  EXPECT_EQ(employee.ZanWari, kCompany.ZanWari);
  EXPECT_EQ(employee.SinWari, 3500);
}

TEST(ApplyCompanyDefaultsTest, AnyRowCountButFifteenCountsAsSixteen) {
  CompanyRecord previous = kPrevious;
  previous.Dan = 0;  // a company never registered shows 16 rows
  CompanyRecord company = kCompany;
  company.Dan = 15;
  EmployeeRecord employee = EmployeeAt(previous);
  employee.Dan = 16;
  ApplyCompanyDefaults(employee, company, previous, BatchScope::kOnlyUnchanged);
  EXPECT_EQ(employee.Dan, 15);
}

class BatchRegisterEmployeesTest : public ::testing::Test {
 protected:
  std::filesystem::path path() const { return dir_ / "Jyugyo.mas"; }
  TempDir dir_;
};

TEST_F(BatchRegisterEmployeesTest, EveryRecordIsWrittenBackInPlaceByteForByte) {
  EmployeeRecord unchanged = EmployeeAt(kPrevious);
  EmployeeRecord by_hand = EmployeeAt(kHandMade);
  by_hand.Code = 8;
  {
    RecordFile file = OpenEmployeeFile(path());
    WriteEmployee(file, 1, unchanged);
    WriteEmployee(file, 2, by_hand);
  }
  // A partial record after the last whole one is no employee and stays as it is.
  {
    std::ofstream out(path(), std::ios::binary | std::ios::app);
    out << "tail";
  }

  RecordFile file = OpenEmployeeFile(path());
  EXPECT_EQ(BatchRegisterEmployees(file, kCompany, kPrevious, BatchScope::kOnlyUnchanged), 2);
  file.Close();

  std::ifstream in(path(), std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  const Bytes first = EncodeEmployee(WithItemsOf(unchanged, kCompany));
  const Bytes second = EncodeEmployee(by_hand);
  const std::string expected =
      std::string(first.begin(), first.end()) + std::string(second.begin(), second.end()) + "tail";
  EXPECT_EQ(bytes, expected);
}

TEST_F(BatchRegisterEmployeesTest, AnEmptyFileStaysEmpty) {
  RecordFile file = OpenEmployeeFile(path());
  EXPECT_EQ(BatchRegisterEmployees(file, kCompany, kPrevious, BatchScope::kAll), 0);
  EXPECT_EQ(file.Count(), 0);
}

}  // namespace
}  // namespace rokuvane
