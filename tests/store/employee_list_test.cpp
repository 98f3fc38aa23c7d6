#include "store/employee_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "store/employee_file.h"
#include "store/employee_record.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using rokuvane::testing::TempDir;

EmployeeRecord Employee(std::int16_t code, const std::string& name, std::int16_t need = 0) {
  EmployeeRecord e;
  e.Code = code;
  e.Nama = name;
  e.Need = need;
  e.Kouza = "口座 1234567";  // texts around the name must not leak into it
  e.Ver = "131";
  return e;
}

class EmployeeListTest : public ::testing::Test {
 protected:
  RecordFile FileWith(const std::vector<EmployeeRecord>& records) {
    RecordFile file = OpenEmployeeFile(dir_ / kEmployeeFileName);
    for (std::size_t i = 0; i < records.size(); ++i) {
      WriteEmployee(file, static_cast<std::int64_t>(i + 1), records[i]);
    }
    return file;
  }

  TempDir dir_;
};

TEST_F(EmployeeListTest, ActiveEmployeesInCodeOrder) {
  RecordFile file =
      FileWith({Employee(3, "佐藤"), Employee(1, "  山田　太郎 "), Employee(2, "退職者", 1)});
  const EmployeeList list = BuildEmployeeList(file);
  EXPECT_EQ(list.code_by_record, (std::vector<std::int16_t>{0, 3, 1, 0}));
  EXPECT_EQ(list.record_by_list_index, (std::vector<std::int16_t>{0, 2, 1}));
  EXPECT_EQ(list.names, (std::vector<std::string>{"1 : 山田　太郎", "3 : 佐藤"}));
  EXPECT_EQ(list.EmployeeCount(), 3);
}

TEST_F(EmployeeListTest, OnlyTheFirstRecordOfACodeCounts) {
  // Code 4: the first record is active and listed, the second is not. Code 6: the first record
  // is inactive, so the code is not listed even though a later record holding it is active.
  RecordFile file = FileWith({Employee(4, "前"), Employee(6, "休", 1), Employee(4, "後"),
                              Employee(6, "再"), Employee(5, "中")});
  const EmployeeList list = BuildEmployeeList(file);
  EXPECT_EQ(list.code_by_record, (std::vector<std::int16_t>{0, 4, 0, 4, 6, 5}));
  EXPECT_EQ(list.record_by_list_index, (std::vector<std::int16_t>{0, 1, 5}));
  EXPECT_EQ(list.names, (std::vector<std::string>{"4 : 前", "5 : 中"}));
}

TEST_F(EmployeeListTest, AgreesWithTheWholeRecordReader) {
  // More records than the list reads at a time, so that a code's first record and its repeats
  // fall into different reads.
  std::vector<EmployeeRecord> records;
  for (int i = 0; i < 300; ++i) {
    const auto code = static_cast<std::int16_t>((i * 37) % 200 + 1);  // unsorted, with repeats
    const auto need = static_cast<std::int16_t>(i % 7 == 3 ? 1 : 0);
    records.push_back(Employee(code, "ｺｰﾄﾞ" + std::to_string(i) + "　氏名 ", need));
  }
  RecordFile file = FileWith(records);
  const EmployeeList list = BuildEmployeeList(file);

  std::vector<std::int16_t> codes{0};
  for (std::int64_t n = 1; n <= CountEmployees(file); ++n) {
    const EmployeeRecord e = ReadEmployee(file, n);
    codes.push_back(e.Need == 0 ? e.Code : 0);
  }
  std::vector<std::int16_t> order{0};
  std::vector<std::string> names;
  for (const CodeOrderEntry& entry : BuildCodeOrder(file, CodeOrderScope::kActiveOnly)) {
    order.push_back(static_cast<std::int16_t>(entry.record_number));
    names.push_back(entry.text);
  }
  EXPECT_EQ(list.code_by_record, codes);
  EXPECT_EQ(list.record_by_list_index, order);
  EXPECT_EQ(list.names, names);
}

TEST_F(EmployeeListTest, EmptyMasterAndPartialTail) {
  RecordFile file = OpenEmployeeFile(dir_ / kEmployeeFileName);
  EmployeeList empty = BuildEmployeeList(file);
  EXPECT_EQ(empty.code_by_record, (std::vector<std::int16_t>{0}));
  EXPECT_EQ(empty.record_by_list_index, (std::vector<std::int16_t>{0}));
  EXPECT_TRUE(empty.names.empty());

  WriteEmployee(file, 1, Employee(8, "一人"));
  file.Truncate(1);
  {
    // Half a record more, as a damaged write leaves it.
    RecordFile raw(dir_ / kEmployeeFileName, kEmployeeRecordSize / 2);
    raw.Write(3, Bytes(kEmployeeRecordSize / 2, 0x41));
  }
  const EmployeeList list = BuildEmployeeList(file);
  EXPECT_EQ(list.code_by_record, (std::vector<std::int16_t>{0, 8}));
  EXPECT_EQ(list.names, (std::vector<std::string>{"8 : 一人"}));
}

TEST_F(EmployeeListTest, RecordsBeyondTheInt16RangeAreLeftOut) {
  RecordFile file = OpenEmployeeFile(dir_ / kEmployeeFileName);
  WriteEmployee(file, 1, Employee(2, "最初"));
  // The gap reads as zero records (code 0, active); record 32768 lies past what the list holds.
  WriteEmployee(file, kMaxListedEmployeeRecords + 1, Employee(9, "範囲外"));
  const EmployeeList list = BuildEmployeeList(file);
  EXPECT_EQ(list.EmployeeCount(), kMaxListedEmployeeRecords);
  EXPECT_EQ(list.code_by_record.size(), static_cast<std::size_t>(kMaxListedEmployeeRecords + 1));
  for (std::int16_t record : list.record_by_list_index) {
    EXPECT_LE(record, kMaxListedEmployeeRecords);
    EXPECT_GE(record, 0);
  }
  EXPECT_EQ(list.names, (std::vector<std::string>{"0 : ", "2 : 最初"}));
}

}  // namespace
}  // namespace rokuvane
