#pragma once
// rokuvane-tool run as a program on a temporary company folder: the fixture with the sample
// company, and what the tests of its commands read back from the files it leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "store/bytes.h"
#include "store/card_record.h"
#include "support/file_bytes.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace rokuvane::testing {

inline const std::filesystem::path kTool =
    std::filesystem::path(ROKUVANE_BINARY_DIR) / "rokuvane-tool";

using ToolRun = ProgramRun;

// Runs the tool with `args`; standard error goes to a file inside `scratch`.
inline ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
  return RunProgram(kTool, args, scratch);
}

// Every file under a folder with its content and time of last change.
using Snapshot = std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>>;
inline Snapshot TakeSnapshot(const std::filesystem::path& folder) {
  Snapshot snapshot;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string key = std::filesystem::relative(entry.path(), folder).string();
    if (entry.is_regular_file()) {
      snapshot[key] = {ReadFileBytes(entry.path()), std::filesystem::last_write_time(entry.path())};
    } else {
      snapshot[key] = {"<folder>", {}};
    }
  }
  return snapshot;
}

inline std::vector<CardRecord> ReadCards(const std::filesystem::path& card_file) {
  const std::string bytes = ReadFileBytes(card_file);
  std::vector<CardRecord> cards;
  for (std::size_t offset = 0; offset + kCardRecordSize <= bytes.size();
       offset += kCardRecordSize) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data() + offset);
    cards.push_back(DecodeCardRecord(ByteView(begin, kCardRecordSize)));
  }
  return cards;
}

// Where the card of an employee and month is among `cards` (the card file's order).
inline std::size_t CardIndex(const std::vector<CardRecord>& cards, std::int16_t code,
                             std::int16_t month) {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (cards[i].Code == code && cards[i].Tuki == month) return i;
  }
  ADD_FAILURE() << "no card of code " << code << " in month " << month;
  return 0;
}

inline void WriteCardAt(const std::filesystem::path& card_file, std::size_t index,
                        const CardRecord& card) {
  std::string bytes = ReadFileBytes(card_file);
  const Bytes record = EncodeCardRecord(card);
  bytes.replace(index * kCardRecordSize, kCardRecordSize,
                std::string(record.begin(), record.end()));
  WriteFileBytes(card_file, bytes);
}

// The CSV lines of a text, without the byte-order mark and
// the CR LF line ends; a last line without its end is left out.
inline std::vector<std::string> CsvLines(const std::string& csv) {
  std::vector<std::string> lines;
  std::size_t at = csv.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (at < csv.size()) {
    const std::size_t end = csv.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(csv.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Makes the 20 cards of a sample year (January to April, employees 1 to 5, month by month) a
// year as an old and damaged one can be, for what the reading commands choose and in which
// order: the cards in reverse order (card 21 - (5 × (month - 1) + code)), then a second card of
// employee 3's April (card 21); the index entry of employee 2's April (card 4) says employee
// 3's January; employee 1's February (card 15) has lost its own month (0), its entry kept; and
// the index ends before the last two cards.
inline void DisorderSampleYear(const std::filesystem::path& year_folder) {
  const std::filesystem::path card_file = year_folder / "CaData.rkv";
  const std::string cards = ReadFileBytes(card_file);
  ASSERT_EQ(cards.size(), 20 * kCardRecordSize);
  std::string reversed;
  for (std::size_t n = 20; n >= 1; --n) {
    reversed += cards.substr((n - 1) * kCardRecordSize, kCardRecordSize);
  }
  reversed += reversed.substr(2 * kCardRecordSize, kCardRecordSize);  // card 3: 3's April
  std::string index;
  for (std::size_t n = 1; n <= 21; ++n) index += reversed.substr((n - 1) * kCardRecordSize, 4);
  index.replace(3 * 4, 4, std::string("\x03\x00\x01\x00", 4));                // card 4 says (3, 1)
  reversed.replace(14 * kCardRecordSize + 2, 2, std::string("\x00\x00", 2));  // card 15: month 0
  index.resize(19 * 4);
  WriteFileBytes(card_file, reversed);
  WriteFileBytes(year_folder / "IdData.rkv", index);
}

// The heading lines of show's statements ("コード 3  鈴木 一郎  1月分  時給  (レコード 18)").
inline std::vector<std::string> StatementHeadings(const std::string& out) {
  std::vector<std::string> headings;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = std::min(out.find('\n', at), out.size());
    if (out.compare(at, 10, "コード ") == 0) headings.push_back(out.substr(at, end - at));
    at = end + 1;
  }
  return headings;
}

class ToolTest : public ::testing::Test {
 protected:
  ToolRun Tool(const std::vector<std::string>& args) { return RunTool(args, scratch_); }

  // The sample company, written stamped only and then recomputed.
  std::filesystem::path MakeComputedSample() {
    const std::filesystem::path company = MakeSample();
    ToolRun run = Tool(
        {"recompute", "--company", company.string(), "--year", "2010", "--today", "2010-05-10"});
    EXPECT_EQ(run.status, 0) << run.err;
    return company;
  }

  // The stamped sample as on 20 April 2010, before its April pay day: the cards of
  // January to April 2010, not computed.
  std::filesystem::path MakeSample() {
    const std::filesystem::path company = dir_ / "company";
    ToolRun run = Tool({"sample", "--out", company.string(), "--today", "2010-04-20", "--raw"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return company;
  }

  TempDir dir_;
  TempDir scratch_dir_;
  std::filesystem::path scratch_ = scratch_dir_.path();
};

}  // namespace rokuvane::testing
