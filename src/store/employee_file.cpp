#include "store/employee_file.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

#include "store/datetime.h"
#include "store/folders.h"
#include "store/settings.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

constexpr std::string_view kDayEnd = "24:00";
constexpr std::string_view kNightEnd = "48:00";
constexpr int kDayEndMinutes = 24 * 60;
// Bands 0..4 are used; the unused Ti(5) is never looked at.
constexpr std::size_t kUsedBands = 5;

// The number text of the classic Str function: a blank in the sign position of a non-negative
// number.
std::string SignedNumberText(std::int64_t value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

bool IsBlank(const FixedText& time) {
  return time.text.find_first_not_of(' ') == std::string::npos;
}

// Minutes of an HH:MM text, read by position: hours from characters 1-2, minutes from 4-5.
int TimeTextMinutes(const FixedText& time) {
  std::string_view text = time.text;
  // Read by position, blanks included: " 9" is no hour.
  constexpr NumberRules kPiece{.leading_blanks = false, .sign = false, .decimals = false};
  const int hours = static_cast<int>(NumericValue(text.substr(0, 2), kPiece));
  const int minutes =
      text.size() > 3 ? static_cast<int>(NumericValue(text.substr(3, 2), kPiece)) : 0;
  return hours * 60 + minutes;
}

std::vector<std::int16_t> ReadCodes(const RecordFile& file) {
  std::vector<std::int16_t> codes;
  std::int64_t count = CountEmployees(file);
  codes.reserve(static_cast<std::size_t>(count));
  for (std::int64_t n = 1; n <= count; ++n) codes.push_back(ReadEmployee(file, n).Code);
  return codes;
}

bool IsUsableCode(std::int64_t code) {
  return code >= kLowestEmployeeCode && code <= kHighestEmployeeCode;
}

// `preferred` when it is a usable code nobody holds, else the highest code + 1, else the lowest
// free code.
std::optional<std::int16_t> FreeCode(const std::vector<std::int16_t>& codes,
                                     std::int64_t preferred) {
  std::set<std::int16_t> taken(codes.begin(), codes.end());
  if (IsUsableCode(preferred) && !taken.contains(static_cast<std::int16_t>(preferred))) {
    return static_cast<std::int16_t>(preferred);
  }
  std::int64_t after_highest = taken.empty() ? 1 : std::max<std::int64_t>(*taken.rbegin(), 0) + 1;
  if (IsUsableCode(after_highest)) return static_cast<std::int16_t>(after_highest);
  for (std::int64_t code = kLowestEmployeeCode; code <= kHighestEmployeeCode; ++code) {
    if (!taken.contains(static_cast<std::int16_t>(code))) return static_cast<std::int16_t>(code);
  }
  return std::nullopt;
}

// A company text for a new record: its text without trailing blanks (as read), written afresh.
FixedText CopiedText(const FixedText& company_text) { return FixedText(company_text.text); }

void SetTime(FixedText& field, std::string_view value) { field.text = std::string(value); }

}  // namespace

std::filesystem::path EmployeeFilePath(const std::string& company_path) {
  return InCompanyFolder(company_path, kEmployeeFileName);
}

RecordFile OpenEmployeeFile(const std::filesystem::path& path) {
  return RecordFile(path, kEmployeeRecordSize);
}

EmployeeRecord ReadEmployee(const RecordFile& file, std::int64_t record_number) {
  return DecodeEmployee(file.Read(record_number));
}

void WriteEmployee(RecordFile& file, std::int64_t record_number, const EmployeeRecord& employee) {
  file.Write(record_number, EncodeEmployee(employee));
}

std::int64_t CountEmployees(const RecordFile& file) { return file.Count(); }

std::int64_t NextRecordNumber(const RecordFile& file) { return CountEmployees(file) + 1; }

void StampEmployee(EmployeeRecord& employee, const Clock& clock) {
  employee.Ver.text = ProgramVersion;
  employee.Kousin = DateTimeToSerial(clock.Now());
}

bool IsUnwrittenEmployee(const EmployeeRecord& employee) {
  return !employee.Nama.raw.empty() && employee.Nama.raw[0] == '\0';
}

std::int16_t PremiumInHundredths(std::int16_t rate) {
  if (rate > 100) return rate;
  std::int32_t scaled = std::int32_t{rate} * 100;
  return static_cast<std::int16_t>(
      std::max<std::int32_t>(scaled, std::numeric_limits<std::int16_t>::min()));
}

void NormaliseEmployee(EmployeeRecord& employee) {
  employee.ZanWari = PremiumInHundredths(employee.ZanWari);
  employee.SinWari = PremiumInHundredths(employee.SinWari);
  // A negative column is as unknown as one above 2; both would index past the tax columns.
  if (employee.CoGen < 0 || employee.CoGen > 2) employee.CoGen = 0;
  if (employee.Roudo > 2) employee.Roudo = 2;
}

std::string CodeOrderText(std::int16_t code, const std::string& name) {
  return std::to_string(code) + " : " + std::string(TrimBlanks(name));
}

std::vector<CodeOrderEntry> BuildCodeOrder(const RecordFile& file, CodeOrderScope scope) {
  struct Listed {
    std::int64_t record_number;
    bool active;
    std::string name;
  };
  // The first record holding each code, in ascending code order.
  std::map<std::int16_t, Listed> first_record_of_code;
  std::int64_t count = CountEmployees(file);
  for (std::int64_t n = 1; n <= count; ++n) {
    EmployeeRecord employee = ReadEmployee(file, n);
    first_record_of_code.try_emplace(employee.Code,
                                     Listed{n, employee.Need == 0, employee.Nama.text});
  }
  std::vector<CodeOrderEntry> order;
  order.reserve(first_record_of_code.size());
  for (const auto& [code, listed] : first_record_of_code) {
    if (scope == CodeOrderScope::kActiveOnly && !listed.active) continue;
    order.push_back({listed.record_number, code, CodeOrderText(code, listed.name)});
  }
  return order;
}

EmployeeRecord NewEmployeeRecord(const CompanyRecord& company) {
  EmployeeRecord e;
  e.ku = KuOf(PayClass::kHourly);
  SetTime(e.Ti[0], company.Shinya == 1 ? kNightEnd : kDayEnd);
  for (std::size_t i = 1; i < e.Ti.size(); ++i) SetTime(e.Ti[i], "");
  e.TeiST = CopiedText(company.TeiST);
  e.TeiEN = CopiedText(company.TeiEN);
  e.Koyo = 1;
  for (std::size_t i = 0; i < e.Saji.size(); ++i) e.Saji[i] = company.SajiNeF[i];
  // The company window shows any value but 15 as 16 rows.
  e.Dan = company.Dan == 15 ? 15 : 16;
  for (std::size_t i = 0; i < e.KyuST.size(); ++i) {
    e.KyuST[i] = CopiedText(company.KyuST[i]);
    e.KyuEN[i] = CopiedText(company.KyuEN[i]);
  }
  e.Ver.text = ProgramVersion;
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
  e.Ginkou = CopiedText(company.Ginkou);
  e.SitenBan = company.SitenBan;
  e.SitenMei = CopiedText(company.SitenMei);
  e.YokinSyu = 1;
  e.ZanWariCHK = company.ZanWariCHK;
  e.ZanWari = PremiumInHundredths(company.ZanWari);
  e.ZanWariOP = company.ZanWariOP;
  e.ZanJitu = company.ZanJitu;
  e.ZanFun = company.ZanFun;
  e.SinWariCHK = company.SinWariCHK;
  e.SinWari = PremiumInHundredths(company.SinWari);
  e.SinWariST = company.SinWariST;
  e.SinWariEN = company.SinWariEN;
  e.KyuSi = company.KyuSi;
  e.CoGen = 0;
  e.Roudo = 1;
  return e;
}

EmployeeRecord NewEmployeeRecord(const CompanyRecord& company, const EmployeeRecord& shown_before) {
  EmployeeRecord e = NewEmployeeRecord(company);
  e.Op = shown_before.Op;
  e.CheckSyuku = shown_before.CheckSyuku;
  return e;
}

bool EmployeeCodeInUse(const RecordFile& file, std::int16_t code) {
  std::vector<std::int16_t> codes = ReadCodes(file);
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::optional<std::int16_t> SuggestNewCode(const RecordFile& file) {
  std::vector<std::int16_t> codes = ReadCodes(file);
  if (codes.empty()) return std::nullopt;
  return FreeCode(codes, std::int64_t{codes.back()} + 1);
}

std::string NewCodeTakenMessage(std::int64_t code, std::int64_t proposal) {
  return "ｺｰﾄﾞ[ " + SignedNumberText(code) +
         " ]は、すでに使われています。最終レコードの次のｺｰﾄﾞNo.[ " + SignedNumberText(proposal) +
         " ]をセットします。";
}

CodeChangeCheck CheckCodeChange(const RecordFile& file, std::int64_t new_code) {
  CodeChangeCheck check;
  // Codes are positive and must fit the record's 16 bits.
  if (!IsUsableCode(new_code)) return check;
  std::vector<std::int16_t> codes = ReadCodes(file);
  if (std::find(codes.begin(), codes.end(), new_code) == codes.end()) {
    check.outcome = CodeChangeCheck::Outcome::kFree;
    return check;
  }
  // The preferred value is never free here, so FreeCode goes to the highest code + 1.
  std::optional<std::int16_t> suggestion = FreeCode(codes, new_code);
  if (!suggestion) return check;
  check.outcome = CodeChangeCheck::Outcome::kTaken;
  check.suggestion = *suggestion;
  check.message = CodeChangeTakenMessage(new_code, *suggestion);
  return check;
}

std::string CodeChangeTakenMessage(std::int64_t new_code, std::int64_t suggestion) {
  return "ｺｰﾄﾞ[ " + SignedNumberText(new_code) +
         " ]は、すでに使われています。最終コードの次のｺｰﾄﾞNo.[ " + std::to_string(suggestion) +
         " ]をセットします。";
}

std::int64_t ChangeEmployeeCode(RecordFile& employees, std::int64_t record_number,
                                std::int16_t old_code, std::int16_t new_code, CardFiles& cards,
                                const Clock& clock) {
  if (!IsUsableCode(new_code)) {
    throw std::invalid_argument("employee code " + std::to_string(new_code) + " is not usable");
  }
  RecordFile& index = cards.index();
  RecordFile& data = cards.data();
  std::int64_t changed = 0;
  std::int64_t entries = index.Count();
  for (std::int64_t n = 1; n <= entries; ++n) {
    CardIndexEntry entry = DecodeCardIndexEntry(index.Read(n));
    if (entry.Code != old_code) continue;
    entry.Code = new_code;
    index.Write(n, EncodeCardIndexEntry(entry));
    ++changed;
    // An entry of a damaged index may point past the last card; no card is made up there.
    if (n > data.Count()) continue;
    CardRecord card = DecodeCardRecord(data.Read(n));
    card.Code = new_code;
    data.Write(n, EncodeCardRecord(card));
  }
  index.Flush();
  data.Flush();

  if (record_number >= 1 && record_number <= CountEmployees(employees)) {
    EmployeeRecord employee = ReadEmployee(employees, record_number);
    employee.Code = new_code;
    StampEmployee(employee, clock);
    WriteEmployee(employees, record_number, employee);
    employees.Flush();
  }
  return changed;
}

bool SwitchBandsToMidnight(EmployeeRecord& employee, bool shifts_past_midnight) {
  auto& ti = employee.Ti;
  if (shifts_past_midnight) {
    if (ti[0] == kDayEnd) {
      SetTime(ti[0], kNightEnd);
      return true;
    }
    // The last used band: one ending at 24:00 that is followed by an empty band. Band 4 is
    // always the last one, whatever the unused Ti(5) holds.
    bool changed = false;
    for (std::size_t i = 1; i <= kUsedBands; ++i) {
      bool next_is_empty = i == kUsedBands || IsBlank(ti[i]);
      if (next_is_empty && ti[i - 1] == kDayEnd) {
        SetTime(ti[i - 1], kNightEnd);
        changed = true;
      }
    }
    return changed;
  }
  if (ti[0] == kNightEnd) {
    SetTime(ti[0], kDayEnd);
    return true;
  }
  for (std::size_t i = 1; i <= kUsedBands; ++i) {
    if (TimeTextMinutes(ti[i - 1]) <= kDayEndMinutes) continue;
    SetTime(ti[i - 1], kDayEnd);
    for (std::size_t later = i; later < kUsedBands; ++later) {
      SetTime(ti[later], "");
      employee.Kyu[later] = 0;
    }
    return true;
  }
  return false;
}

void ApplyMidnightSwitch(RecordFile& file, bool shifts_past_midnight, const Clock& clock) {
  std::int64_t count = CountEmployees(file);
  double now = DateTimeToSerial(clock.Now());
  for (std::int64_t n = 1; n <= count; ++n) {
    EmployeeRecord employee = ReadEmployee(file, n);
    SwitchBandsToMidnight(employee, shifts_past_midnight);
    employee.Kousin = now;
    WriteEmployee(file, n, employee);
  }
  file.Flush();
}

}  // namespace rokuvane
