/*
 * Keeps the details of each employee as text entries in one ProfileText, with the employee code in
 * decimal as the section and the detail's name as the key. Get and Set turn the code into its
 * section name, and the functions outside the class build on them to convert dates and to form
 * keys that carry a year. They read an empty value like a missing one, as an empty text or no
 * date. Edits go into the object's text, and Write puts that text at a path.
 */
#include "store/employee_details.h"

#include <charconv>
#include <stdexcept>

#include "store/folders.h"

namespace rokuvane {
namespace {

std::string SectionOf(std::int16_t code) { return std::to_string(code); }

// The whole name has to be consumed as a number that fits int16 and is at least 1: "12a" stops at
// the letter, and "40000" is out of range, so neither counts as a code.
std::optional<std::int16_t> CodeOfSection(std::string_view name) {
  std::int16_t code = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
  if (error != std::errc{} || end != name.data() + name.size() || code < 1) return std::nullopt;
  if (SectionOf(code) != name) return std::nullopt;  // "012" or "+12" is not a code's section
  return code;
}

// A missing or empty entry gives no date, while text that does not parse throws, so a mistyped
// date cannot pass for an absent one.
std::optional<CalendarDate> DateOf(const EmployeeDetails& details, std::int16_t code,
                                   const EmployeeDetailKey& key) {
  const std::optional<std::string> text = details.Get(code, key);
  if (!text || text->empty()) return std::nullopt;
  const std::optional<CalendarDate> date = ParseIsoDateText(*text);
  if (!date) {
    throw std::invalid_argument("[" + SectionOf(code) + "] " + std::string(key.key) + ": \"" +
                                *text + "\" is not a date yyyy-mm-dd");
  }
  return date;
}

std::string MunicipalityKey(int year) {
  return std::string(kMunicipalityDetailPrefix) + std::to_string(year);
}

}  // namespace

EmployeeDetails EmployeeDetails::Read(const std::filesystem::path& path) {
  EmployeeDetails details;
  details.text_ = ProfileText::Read(path);
  return details;
}

std::optional<std::string> EmployeeDetails::Get(std::int16_t code,
                                                const EmployeeDetailKey& key) const {
  return text_.Get(SectionOf(code), key.key);
}

void EmployeeDetails::Set(std::int16_t code, const EmployeeDetailKey& key, std::string_view value) {
  if (value.empty()) {
    text_.Remove(SectionOf(code), key.key);
  } else {
    text_.Set(SectionOf(code), key.key, value);
  }
}

std::vector<std::int16_t> EmployeeDetails::Codes() const {
  std::vector<std::int16_t> codes;
  for (const std::string& name : text_.Sections()) {
    if (const std::optional<std::int16_t> code = CodeOfSection(name)) codes.push_back(*code);
  }
  return codes;
}

std::vector<std::string> EmployeeDetails::Keys(std::int16_t code) const {
  return text_.Keys(SectionOf(code));
}

void EmployeeDetails::Write(const std::filesystem::path& path) const { text_.Write(path); }

std::filesystem::path EmployeeDetailsPath(std::string_view company_path) {
  return InCompanyFolder(company_path, kEmployeeDetailsFileName);
}

EmployeeDetail DetailOf(const EmployeeDetails& details, std::int16_t code) {
  EmployeeDetail detail;
  detail.kana = details.Get(code, kKanaDetail).value_or("");
  detail.born = DateOf(details, code, kBornDetail);
  detail.address = details.Get(code, kAddressDetail).value_or("");
  detail.left = DateOf(details, code, kLeftDetail);
  return detail;
}

void SetDetail(EmployeeDetails& details, std::int16_t code, const EmployeeDetail& detail) {
  details.Set(code, kKanaDetail, detail.kana);
  details.Set(code, kBornDetail, detail.born ? IsoDateText(*detail.born) : "");
  details.Set(code, kAddressDetail, detail.address);
  details.Set(code, kLeftDetail, detail.left ? IsoDateText(*detail.left) : "");
}

// EmployeeDetailKey only views its characters, so the local string has to outlive the call that
// uses it. For 2027 the key is "Municipality.2027".
std::string MunicipalityOn(const EmployeeDetails& details, std::int16_t code, int year) {
  const std::string key = MunicipalityKey(year);
  return details.Get(code, EmployeeDetailKey{key}).value_or("");
}

void SetMunicipalityOn(EmployeeDetails& details, std::int16_t code, int year,
                       std::string_view municipality) {
  const std::string key = MunicipalityKey(year);
  details.Set(code, EmployeeDetailKey{key}, municipality);
}

}  // namespace rokuvane
