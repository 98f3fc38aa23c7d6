#include "forms/company_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/company_file.h"
#include "store/datetime.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/settings.h"
#include "support/record_builders.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

using testing::NamedCompany;

// ---------------------------------------------------------------------------------------------
// Registration

TEST(BankDataMissingTest, AnyOfTheFourItemsMissing) {
  const std::vector<std::pair<std::function<void(CompanyRecord&)>, bool>> cases = {
      {[](CompanyRecord&) {}, false},
      {[](CompanyRecord& c) { c.Kinyu = 0; }, true},
      {[](CompanyRecord& c) { c.SitenBan = 0; }, true},
      {[](CompanyRecord& c) { c.Ginkou.text = ""; }, true},
      {[](CompanyRecord& c) { c.SitenMei.text = "  "; }, true},
      // The account itself is not part of the question.
      {[](CompanyRecord& c) { c.KouzaBan = 0; }, false},
      {[](CompanyRecord& c) { c.YokinSya.text = ""; }, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    CompanyRecord company = NamedCompany();
    cases[i].first(company);
    EXPECT_EQ(BankDataMissing(company), cases[i].second) << "case " << i;
  }
}

class SaveCompanyTest : public ::testing::Test {
 protected:
  SaveCompanyTest()
      : clock_(DateTime{{2024, 5, 1}, 10, 30, 0}),
        company_file_(OpenCompanyFile(CompanyFilePath(company_path()))) {}

  std::string company_path() const { return dir_.path().string() + "/"; }
  std::filesystem::path employee_path() const { return EmployeeFilePath(company_path()); }
  std::filesystem::path company_file_path() const { return CompanyFilePath(company_path()); }

  // Employees whose time bands end as given.
  void WriteEmployees(const std::vector<std::vector<std::string>>& bands) {
    RecordFile file = OpenEmployeeFile(employee_path());
    for (std::size_t n = 0; n < bands.size(); ++n) {
      EmployeeRecord employee;
      employee.Code = static_cast<std::int16_t>(n + 1);
      employee.Nama.text = "E" + std::to_string(n + 1);
      for (std::size_t i = 0; i < bands[n].size(); ++i) {
        employee.Ti[i].text = bands[n][i];
        employee.Kyu[i] = 1000 + static_cast<std::int32_t>(i);
      }
      WriteEmployee(file, static_cast<std::int64_t>(n + 1), employee);
    }
  }
  EmployeeRecord Employee(std::int64_t n) {
    RecordFile file = OpenEmployeeFile(employee_path());
    return ReadEmployee(file, n);
  }

  CompanySaveResult Save(CompanyRecord& edited, const CompanyRecord& stored) {
    return SaveCompany(edited, stored, company_file_, company_path(), clock_, dialogue_);
  }

  // Every message and question the registration put to the operator.
  std::vector<std::string> said_;
  bool enter_bank_data_ = false;
  bool midnight_ok_ = true;
  bool closing_day_ok_ = false;
  CompanySaveDialogue dialogue_{
      [this](const std::string& text) { said_.push_back(text); },
      [this](const std::string& text) {
        said_.push_back(text);
        return enter_bank_data_;
      },
      [this](const std::string& text) {
        said_.push_back(text);
        return midnight_ok_;
      },
      [this](const std::string& text) {
        said_.push_back(text);
        return closing_day_ok_;
      },
  };
  TempDir dir_;
  FixedClock clock_;
  RecordFile company_file_;
};

TEST_F(SaveCompanyTest, StoresRecordOneStampedWithTheVersion) {
  CompanyRecord edited = NamedCompany();
  edited.Ver.text = "095";
  EXPECT_EQ(Save(edited, CompanyRecord{}), CompanySaveResult::kStored);
  EXPECT_TRUE(said_.empty());
  EXPECT_EQ(edited.Ver.text, "131");
  EXPECT_EQ(ReadAll(company_file_path()), AsString(EncodeCompany(edited)));
  EXPECT_EQ(ReadAll(company_file_path()).substr(655, 3), "131");
  // No change of the midnight setting: the employee master is not even opened.
  EXPECT_FALSE(std::filesystem::exists(employee_path()));
}

TEST_F(SaveCompanyTest, BlankNameRefusesWithItsMessage) {
  CompanyRecord edited = NamedCompany();
  edited.Sya.text = "  ";
  edited.Shinya = 1;
  EXPECT_EQ(Save(edited, CompanyRecord{}), CompanySaveResult::kNameMissing);
  EXPECT_EQ(said_, std::vector<std::string>{"会社名を入力してください。"});
  EXPECT_EQ(std::filesystem::file_size(company_file_path()), 0u);
  EXPECT_FALSE(std::filesystem::exists(employee_path()));
}

TEST_F(SaveCompanyTest, IncompleteBankDataAsksAndYesGoesBackToIt) {
  CompanyRecord edited = NamedCompany();
  edited.SitenBan = 0;
  enter_bank_data_ = true;
  EXPECT_EQ(Save(edited, CompanyRecord{}), CompanySaveResult::kBankDataToEnter);
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_EQ(said_[0],
            "口座情報が未入力になっています。\n入力すると口座情報(銀行名・支店名など)が\n"
            "従業員マスターの新規作成時に引用されます。\n入力しますか？");
  EXPECT_EQ(std::filesystem::file_size(company_file_path()), 0u);
}

TEST_F(SaveCompanyTest, IncompleteBankDataAnsweredNoIsStored) {
  CompanyRecord edited = NamedCompany();
  edited.Ginkou.text = "";
  enter_bank_data_ = false;
  EXPECT_EQ(Save(edited, CompanyRecord{}), CompanySaveResult::kStored);
  EXPECT_EQ(said_.size(), 1u);
  EXPECT_EQ(ReadAll(company_file_path()), AsString(EncodeCompany(edited)));
}

TEST_F(SaveCompanyTest, PremiumRateEditedAsWholePercentIsSavedInHundredths) {
  CompanyRecord old_company = NamedCompany();
  old_company.ZanWari = 30;
  WriteCompany(company_file_, old_company);

  CompanyForEdit start = ReadCompanyForEdit(company_file_);
  CompanyRecord edited = start.record;
  EXPECT_EQ(Save(edited, start.record), CompanySaveResult::kStored);
  EXPECT_EQ(ReadCompany(company_file_).ZanWari, 3000);
}

TEST_F(SaveCompanyTest, SwitchingMidnightOffAndCancellingStoresNothing) {
  WriteEmployees({{"10:00", "48:00"}});
  const std::string employees_before = ReadAll(employee_path());
  CompanyRecord stored = NamedCompany();
  stored.Shinya = 1;
  WriteCompany(company_file_, stored);
  const std::string company_before = ReadAll(company_file_path());

  CompanyRecord edited = stored;
  edited.Shinya = 0;
  midnight_ok_ = false;
  EXPECT_EQ(Save(edited, stored), CompanySaveResult::kMidnightKept);
  EXPECT_EQ(edited.Shinya, 1);  // the box is ticked again
  EXPECT_EQ(said_,
            std::vector<std::string>{"従業員マスターで24:00以降の時給データは、削除されます。"});
  EXPECT_EQ(ReadAll(company_file_path()), company_before);
  EXPECT_EQ(ReadAll(employee_path()), employees_before);
}

TEST_F(SaveCompanyTest, SwitchingMidnightOffCutsTheEmployeesBands) {
  WriteEmployees({{"10:00", "48:00"}, {"10:00", "24:30", "30:00"}});
  CompanyRecord stored = NamedCompany();
  stored.Shinya = 1;
  CompanyRecord edited = stored;
  edited.Shinya = 0;
  EXPECT_EQ(Save(edited, stored), CompanySaveResult::kStored);
  EXPECT_EQ(ReadCompany(company_file_).Shinya, 0);

  EmployeeRecord first = Employee(1);
  EXPECT_EQ(first.Ti[1].text, "24:00");
  EmployeeRecord second = Employee(2);
  EXPECT_EQ(second.Ti[1].text, "24:00");
  EXPECT_EQ(second.Ti[2].text, "");
  EXPECT_EQ(second.Kyu[2], 0);
  EXPECT_EQ(first.Kousin, DateTimeToSerial(clock_.Now()));
}

TEST_F(SaveCompanyTest, SwitchingMidnightOnAsksNothingAndExtendsTheLastBand) {
  WriteEmployees({{"24:00"}, {"08:00", "24:00"}});
  CompanyRecord stored = NamedCompany();
  CompanyRecord edited = stored;
  edited.Shinya = 1;
  EXPECT_EQ(Save(edited, stored), CompanySaveResult::kStored);
  EXPECT_TRUE(said_.empty());
  EXPECT_EQ(Employee(1).Ti[0].text, "48:00");
  EXPECT_EQ(Employee(2).Ti[1].text, "48:00");
  EXPECT_EQ(Employee(2).Kousin, DateTimeToSerial(clock_.Now()));
}

TEST_F(SaveCompanyTest, UnchangedMidnightSettingLeavesEmployeesAlone) {
  WriteEmployees({{"10:00", "48:00"}});
  const std::string employees_before = ReadAll(employee_path());
  for (std::int16_t shinya : {0, 1}) {
    CompanyRecord stored = NamedCompany();
    stored.Shinya = shinya;
    CompanyRecord edited = stored;
    edited.Sime = 15;
    EXPECT_EQ(Save(edited, stored), CompanySaveResult::kStored);
    EXPECT_EQ(ReadAll(employee_path()), employees_before) << shinya;
  }
  EXPECT_TRUE(said_.empty());
}

TEST_F(SaveCompanyTest, UnwritableTextStopsBeforeAnyFileChanges) {
  WriteEmployees({{"10:00", "48:00"}});
  const std::string employees_before = ReadAll(employee_path());
  CompanyRecord stored = NamedCompany();
  stored.Shinya = 1;
  WriteCompany(company_file_, stored);
  const std::string company_before = ReadAll(company_file_path());

  CompanyRecord edited = stored;
  edited.Shinya = 0;
  edited.Tea[0].text = "\xF0\x9F\x98\x80";
  EXPECT_THROW(Save(edited, stored), FileError);
  EXPECT_EQ(ReadAll(company_file_path()), company_before);
  EXPECT_EQ(ReadAll(employee_path()), employees_before);
}

TEST_F(SaveCompanyTest, UnansweredQuestionsNeitherDiscardBandsNorStopForBankData) {
  WriteEmployees({{"10:00", "48:00"}});
  const std::string employees_before = ReadAll(employee_path());
  CompanySaveDialogue silent;  // no callbacks at all

  CompanyRecord stored = NamedCompany();
  stored.Shinya = 1;
  CompanyRecord edited = stored;
  edited.Shinya = 0;
  EXPECT_EQ(SaveCompany(edited, stored, company_file_, company_path(), clock_, silent),
            CompanySaveResult::kMidnightKept);
  EXPECT_EQ(ReadAll(employee_path()), employees_before);

  CompanyRecord no_bank = NamedCompany();
  no_bank.Kinyu = 0;
  EXPECT_EQ(SaveCompany(no_bank, no_bank, company_file_, company_path(), clock_, silent),
            CompanySaveResult::kStored);
  CompanyRecord unnamed;
  EXPECT_EQ(SaveCompany(unnamed, unnamed, company_file_, company_path(), clock_, silent),
            CompanySaveResult::kNameMissing);
}

// ---------------------------------------------------------------------------------------------
// A closing day that would pay days twice

// On 10 January 2027 December's card (21 November to 20 December, paid on 25 December) is
// paid; with closing day 15 January's card would start on 16 December.
class ClosingDayChangeTest : public SaveCompanyTest {
 protected:
  ClosingDayChangeTest() {
    clock_.Set(DateTime{{2027, 1, 10}, 9, 0, 0});
    std::filesystem::create_directories(dir_.path() / "2026");
    CardFiles files(dir_.path() / "2026");
    CardRecord card;
    card.Sime = 20;
    card.Dan = 16;
    card.Nama = "山田";
    WriteCard(files, 1, card, 3, 12, 1);
    stored_ = NamedCompany();
    WriteCompany(company_file_, stored_);
    before_ = ReadAll(company_file_path());
  }
  CompanyRecord stored_;
  std::string before_;
};

TEST_F(ClosingDayChangeTest, AskedNoKeepsTheClosingDayAndWritesNothing) {
  CompanyRecord edited = stored_;
  edited.Sime = 15;
  edited.Shinya = 0;
  EXPECT_EQ(Save(edited, stored_), CompanySaveResult::kClosingDayKept);
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_TRUE(
      said_[0].starts_with("締日を20日から15日に変更すると、\n2027年1月分のカードは"
                           "2026/12/16～2027/01/15になり、"))
      << said_[0];
  EXPECT_NE(said_[0].find("\n　2026/12/16～2026/12/20\n"), std::string::npos) << said_[0];
  EXPECT_NE(said_[0].find("2026年12月分 2026/11/21～2026/12/20（支払日 2026/12/25）1枚\n"
                          "　　3 山田\n"),
            std::string::npos)
      << said_[0];
  EXPECT_EQ(edited.Sime, 20);
  EXPECT_EQ(ReadAll(company_file_path()), before_);
}

TEST_F(ClosingDayChangeTest, AskedYesStoresTheNewClosingDay) {
  closing_day_ok_ = true;
  CompanyRecord edited = stored_;
  edited.Sime = 15;
  EXPECT_EQ(Save(edited, stored_), CompanySaveResult::kStored);
  EXPECT_EQ(said_.size(), 1u);
  EXPECT_EQ(ReadCompany(company_file_).Sime, 15);
}

TEST_F(ClosingDayChangeTest, UnansweredKeepsTheClosingDay) {
  CompanySaveDialogue silent;
  CompanyRecord edited = stored_;
  edited.Sime = 15;
  EXPECT_EQ(SaveCompany(edited, stored_, company_file_, company_path(), clock_, silent),
            CompanySaveResult::kClosingDayKept);
  EXPECT_EQ(ReadAll(company_file_path()), before_);
}

TEST_F(ClosingDayChangeTest, ChangesThatPayNoDayTwiceAskNothing) {
  for (std::int16_t sime : {20, 25, 28}) {
    CompanyRecord edited = stored_;
    edited.Sime = sime;
    EXPECT_EQ(Save(edited, stored_), CompanySaveResult::kStored) << sime;
  }
  EXPECT_TRUE(said_.empty());
}

TEST_F(ClosingDayChangeTest, TheQuestionComesAfterTheBankDataAndBeforeTheMidnightSwitch) {
  CompanyRecord stored = stored_;
  stored.Shinya = 1;
  CompanyRecord edited = stored;
  edited.Sime = 15;
  edited.Kinyu = 0;
  edited.Shinya = 0;
  closing_day_ok_ = true;
  EXPECT_EQ(Save(edited, stored), CompanySaveResult::kStored);
  ASSERT_EQ(said_.size(), 3u);
  EXPECT_TRUE(said_[0].starts_with("口座情報が未入力")) << said_[0];
  EXPECT_TRUE(said_[1].starts_with("締日を20日から15日に")) << said_[1];
  EXPECT_EQ(said_[2], "従業員マスターで24:00以降の時給データは、削除されます。");
}

}  // namespace
}  // namespace rokuvane
