// Builds the shipped rate tables from their readable sources:
//   make_tables <gensen.csv> <koyo0104.csv> <output folder>
// writes gensen.dat (tax table records) and Koyo0104.dat (graded insurance lines, CR LF) into
// the output folder. Any doubt about a source line stops the build rather than ship a wrong
// table.

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/file_error.h"
#include "store/rate_files.h"
#include "store/record_file.h"
#include "store/tax_table_record.h"

namespace rokuvane {
namespace {

// An empty file comes back as an empty string; the parsers refuse it later, because it holds no
// version or no line.
std::string ReadSource(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The data lines of a source: comment lines ("#") and blank lines dropped, CR removed.
std::vector<std::pair<int, std::string>> DataLines(const std::string& text) {
  std::vector<std::pair<int, std::string>> lines;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Dropped lines are counted too, so the number in an error message is the line's place in the
    // source file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    lines.emplace_back(number, line);
  }
  return lines;
}

// Blanks around a field are trimmed. An empty field between two commas is kept as "", which
// ParseInteger then refuses, while a comma at the very end of the line opens no further field.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) {
    const std::size_t first = field.find_first_not_of(" \t");
    const std::size_t last = field.find_last_not_of(" \t");
    fields.push_back(first == std::string::npos ? "" : field.substr(first, last - first + 1));
  }
  return fields;
}

// The whole text must be the number: for "12x" stoll stops after 2 of 3 characters, so it is
// refused. Text that stoll rejects, or a value too large for it, leaves used at 0, which differs
// from the size of any text but an empty one; hence the separate test for empty.
std::int64_t ParseInteger(const std::string& text, std::int64_t low, std::int64_t high) {
  std::size_t used = 0;
  long long value = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (text.empty() || used != text.size() || value < low || value > high) {
    throw std::runtime_error("bad number \"" + text + "\"");
  }
  return value;
}

template <typename T, std::size_t N>
void FillValues(std::array<T, N>& target, const std::vector<std::string>& fields) {
  // The field name stands in front of the values, so an array of 3 needs 4 fields.
  if (fields.size() != N + 1) {
    throw std::runtime_error(fields[0] + " needs " + std::to_string(N) + " values");
  }
  for (std::size_t i = 0; i < N; ++i) {
    // The element type's own limits are the allowed range, so a value that does not fit stops the
    // build instead of being cut by the cast.
    target[i] = static_cast<T>(
        ParseInteger(fields[i + 1], std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
}

// One block per version: NenTuki first, then every Text field exactly once.
std::vector<TaxTableRecord> ParseTaxTableSource(const std::string& text) {
  std::vector<TaxTableRecord> records;
  std::map<std::string, int> seen;
  // Checks the version just ended. It runs when the next NenTuki line arrives and once more after
  // the last line, and does nothing before the first version. Looking up a name that never came
  // gives 0, so one test catches both missing and repeated fields.
  auto finish_block = [&] {
    if (records.empty()) return;
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
      if (seen[name] != 1) throw std::runtime_error(std::string(name) + " missing or repeated");
    }
  };
  for (const auto& [number, line] : DataLines(text)) {
    try {
      const std::vector<std::string> fields = Split(line);
      const std::string& name = fields.at(0);
      if (name == "NenTuki") {
        finish_block();
        if (fields.size() != 2) throw std::runtime_error("NenTuki needs one value");
        TaxTableRecord record;
        record.NenTuki = static_cast<std::int32_t>(ParseInteger(fields[1], 100001, 999912));
        // The range check alone would let 202013 through; its remainder, 13, is refused here.
        if (record.NenTuki % 100 < 1 || record.NenTuki % 100 > 12) {
          throw std::runtime_error("NenTuki month out of range");
        }
        // Equal versions are refused as well, so NenTuki rises strictly through the table.
        if (!records.empty() && records.back().NenTuki >= record.NenTuki) {
          throw std::runtime_error("versions must be oldest first");
        }
        records.push_back(record);
        seen.clear();
        continue;
      }
      if (records.empty()) throw std::runtime_error("a version starts with NenTuki");
      // Taken afresh for each line, since push_back may move the records and leave an older
      // reference dangling.
      TaxTableRecord& record = records.back();
      // A repeated field overwrites the earlier values here, but its count of 2 makes finish_block
      // stop the build.
      ++seen[name];
      if (name == "Text1") {
        FillValues(record.Text1, fields);
      } else if (name == "Text2") {
        FillValues(record.Text2, fields);
      } else if (name == "Text3") {
        FillValues(record.Text3, fields);
      } else if (name == "Text4") {
        FillValues(record.Text4, fields);
      } else if (name == "Text5") {
        FillValues(record.Text5, fields);
      } else if (name == "Text6") {
        FillValues(record.Text6, fields);
      } else if (name == "Text7") {
        FillValues(record.Text7, fields);
      } else {
        throw std::runtime_error("unknown field " + name);
      }
    } catch (const std::exception& e) {
      // A field missing from one version is reported with the line of the next NenTuki, where the
      // check runs. For the last version the check runs after the loop, so that message has no
      // line number.
      throw std::runtime_error("gensen line " + std::to_string(number) + ": " + e.what());
    }
  }
  finish_block();
  if (records.empty()) throw std::runtime_error("gensen source holds no version");
  return records;
}

// Writes the amount without trailing zeros, and without a point when it is whole. Adding the scale
// before dropping the first digit keeps the zeros that lead the fraction: if the scale is 10000, a
// fraction of 50 becomes 10050, then "0050", then ".005".
std::string FormatMoney(std::int64_t value) {
  std::string text = std::to_string(value / kMoneyScale);
  const std::int64_t fraction = value % kMoneyScale;
  if (fraction != 0) {
    std::string digits = std::to_string(kMoneyScale + fraction).substr(1);
    digits.erase(digits.find_last_not_of('0') + 1);
    text += "." + digits;
  }
  return text;
}

// The lines are checked with the program's own reader, so the table shipped is one it reads.
std::string MakeGradedInsurance(const std::string& text, const std::string& source) {
  // Comment lines become empty lines, which the reader skips, so line numbers stay those of
  // the source.
  std::vector<std::string> source_lines(1);
  // A line feed at the end of the text leaves one more empty line, which the reader skips like the
  // others.
  for (char c : text) {
    if (c == '\n') {
      source_lines.emplace_back();
    } else {
      source_lines.back() += c;
    }
  }
  std::string data;
  for (const std::string& line : source_lines) {
    const std::size_t first = line.find_first_not_of(" \t");
    data += (first != std::string::npos && line[first] == '#' ? "" : line) + "\n";
  }
  std::vector<GradedInsuranceLine> lines;
  try {
    lines = ParseGradedInsurance(data, source);
  } catch (const FileError& e) {
    throw std::runtime_error(source + ": " + e.description());
  }
  if (lines.empty()) throw std::runtime_error(source + " holds no line");
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Equal bounds are refused too.
    if (i > 0 && lines[i].bound <= lines[i - 1].bound) {
      throw std::runtime_error(source + ": bounds must rise from line to line");
    }
    // The output is formatted from the parsed amounts, not copied from the source, so spacing and
    // comments there do not reach the shipped table.
    out += FormatMoney(lines[i].bound) + "," + FormatMoney(lines[i].amount6) + "," +
           FormatMoney(lines[i].amount7) + "\r\n";
  }
  return out;
}

int Run(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_tables <gensen.csv> <koyo0104.csv> <output folder>\n";
    return 2;
  }
  const std::filesystem::path gensen_source = argv[1];
  const std::filesystem::path koyo_source = argv[2];
  const std::filesystem::path output = argv[3];

  // Both tables are built in memory before either file is replaced, so an error in one source
  // leaves both existing tables as they were.
  std::string gensen;
  for (const TaxTableRecord& record : ParseTaxTableSource(ReadSource(gensen_source))) {
    const Bytes bytes = EncodeTaxTable(record);
    // Records follow each other with no separator, oldest version first, in the order the parser
    // enforced.
    gensen.append(bytes.begin(), bytes.end());
  }
  const std::string koyo = MakeGradedInsurance(ReadSource(koyo_source), koyo_source.string());

  ReplaceFileContent(output / kTaxTableFileName, gensen);
  ReplaceFileContent(output / kGradedInsuranceFileName, koyo);
  return 0;
}

}  // namespace
}  // namespace rokuvane

// Returns 2 for a wrong argument count and 1 for a failed build, so a calling script can stop on
// any nonzero status.
int main(int argc, char** argv) {
  try {
    return rokuvane::Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "make_tables: " << e.what() << "\n";
    return 1;
  }
}
