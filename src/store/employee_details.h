#pragma once
// The employees' further details that Jyugyo.mas has no room for, in Jyugyo.ini beside it: one
// section per employee code, one key per detail on one line. An older release never opens the
// file. Entries this release does not know (a later release's, comments) are kept byte for byte
// when the file is rewritten.
//
// A detail is one EmployeeDetailKey constant below; a detail of a year (the municipality of
// residence on 1 January) is the key with the year after it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datetime.h"
#include "store/profile_text.h"

namespace rokuvane {

inline constexpr char kEmployeeDetailsFileName[] = "Jyugyo.ini";

struct EmployeeDetailKey {
  std::string_view key;
};

// The keys of an employee's section.
inline constexpr EmployeeDetailKey kKanaDetail{"Kana"};        // フリガナ, as typed
inline constexpr EmployeeDetailKey kBornDetail{"Born"};        // 生年月日, yyyy-mm-dd
inline constexpr EmployeeDetailKey kAddressDetail{"Address"};  // 住所
inline constexpr EmployeeDetailKey kLeftDetail{"Left"};        // 退職年月日, yyyy-mm-dd
// The municipality of residence on 1 January of a year: "Municipality.2027".
inline constexpr std::string_view kMunicipalityDetailPrefix = "Municipality.";

class EmployeeDetails {
 public:
  EmployeeDetails() = default;

  // Reads the file at `path`; a missing file has no entries. Throws FileError when it is there
  // but cannot be read.
  static EmployeeDetails Read(const std::filesystem::path& path);

  // The value, or none when the employee or the key is absent.
  std::optional<std::string> Get(std::int16_t code, const EmployeeDetailKey& key) const;
  // Sets the value; an empty value takes the key out. Throws std::invalid_argument for a value
  // the file cannot hold (ProfileText::Set).
  void Set(std::int16_t code, const EmployeeDetailKey& key, std::string_view value);
  // The codes with a section, in file order (sections that are not a code are left out).
  std::vector<std::int16_t> Codes() const;
  // The keys of the employee's section, in file order.
  std::vector<std::string> Keys(std::int16_t code) const;

  // Replaces the file whole through a temporary file, synced and renamed. Throws FileError.
  void Write(const std::filesystem::path& path) const;

  const std::string& bytes() const { return text_.bytes(); }
  bool operator==(const EmployeeDetails&) const = default;

 private:
  ProfileText text_;
};

// The details file of the company folder `company_path`.
std::filesystem::path EmployeeDetailsPath(std::string_view company_path);

// One employee's details as the year-end adjustment and its outputs take them.
struct EmployeeDetail {
  std::string kana;
  std::optional<CalendarDate> born;
  std::string address;
  std::optional<CalendarDate> left;

  bool operator==(const EmployeeDetail&) const = default;
};

// Throws std::invalid_argument naming the entry ("[12] Born: ...") for a date that is there but
// not a date yyyy-mm-dd.
EmployeeDetail DetailOf(const EmployeeDetails& details, std::int16_t code);
// Writes every key of `detail`; empty texts and missing dates take their keys out.
void SetDetail(EmployeeDetails& details, std::int16_t code, const EmployeeDetail& detail);

// The municipality of residence (住所地の市区町村) on 1 January of `year`, empty when not given.
std::string MunicipalityOn(const EmployeeDetails& details, std::int16_t code, int year);
void SetMunicipalityOn(EmployeeDetails& details, std::int16_t code, int year,
                       std::string_view municipality);

}  // namespace rokuvane
