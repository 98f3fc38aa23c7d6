/*
 * Translates an employee's insurance settings to and from the text entries of EmployeeDetails, and
 * picks the standard amount for a premium month. Reading is strict: an entry that is present but
 * not understood throws with its section and key, while an absent one takes its default. Writing
 * removes entries that equal their default and leaves alone those that already say the same. The
 * amounts are sorted by month on reading, and StandardFor depends on that order.
 */
#include "store/employee_insurance.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "store/text_values.h"

namespace rokuvane {
namespace {

// Upper bound in yen for both directions, so that an amount accepted on writing is also accepted
// when read back.
constexpr std::int32_t kLargestStandard = 9'999'999;

template <typename Value>
struct ValueName {
  Value value;
  std::string_view name;
  std::string_view text;
};

// One row per mode: the value, the word stored in the file and the text shown to the operator. The
// first row doubles as the fallback of InsuranceModeName and InsuranceModeText.
constexpr ValueName<InsuranceMode> kModeNames[] = {
    {InsuranceMode::kTyped, "typed", "金額を入力"},
    {InsuranceMode::kComputed, "computed", "標準報酬月額から計算"},
};

// Being noreturn lets Flag end in this call without returning a value, and lets callers
// dereference an optional right after testing it.
[[noreturn]] void Refuse(std::int16_t code, std::string_view key, std::string_view text,
                         std::string_view what) {
  throw std::invalid_argument("[" + std::to_string(code) + "] " + std::string(key) + ": \"" +
                              std::string(text) + "\" " + std::string(what));
}

// The match is exact, so "Yes" or "1" is refused; an empty value counts as absent and gives the
// caller's default.
bool Flag(const EmployeeDetails& details, std::int16_t code, const EmployeeDetailKey& key,
          bool absent) {
  const std::optional<std::string> text = details.Get(code, key);
  if (!text || text->empty()) return absent;
  if (*text == "yes") return true;
  if (*text == "no") return false;
  Refuse(code, key.key, *text, "is not yes or no");
}

// Skips the write when the stored value is already equal, which leaves the entry's bytes in the
// file as they are.
void SetText(EmployeeDetails& details, std::int16_t code, const EmployeeDetailKey& key,
             std::string_view value) {
  if (details.Get(code, key).value_or("") != value) details.Set(code, key, value);
}

// The value of absent must be the same default that EmployeeInsuranceOf passes to Flag for this
// key, because a removed key is read back as that default.
void SetFlag(EmployeeDetails& details, std::int16_t code, const EmployeeDetailKey& key, bool value,
             bool absent) {
  if (value == absent) {
    details.Set(code, key, "");
  } else {
    SetText(details, code, key, value ? "yes" : "no");
  }
}

std::optional<std::int32_t> AmountOf(std::string_view text) {
  std::int32_t amount = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
  // Empty text already fails in from_chars, so the later tests may call front(). Refusing a
  // leading zero leaves one spelling per amount: "300000" is read, "0300000" is not.
  if (error != std::errc{} || end != text.data() + text.size() || amount < 1 ||
      amount > kLargestStandard || text.front() == '+' || text.front() == '0') {
    return std::nullopt;
  }
  return amount;
}

// Collects the keys that start with the prefix, in any ASCII case, and reads the rest of each key
// as its month: "HealthStandard.2026-09" gives 2026-09.
std::vector<StandardFrom> StandardsOf(const EmployeeDetails& details, std::int16_t code,
                                      std::string_view prefix) {
  std::vector<StandardFrom> standards;
  for (const std::string& key : details.Keys(code)) {
    if (!StartsWithAsciiFolded(key, prefix)) continue;
    const std::string text = details.Get(code, EmployeeDetailKey{key}).value_or("");
    const std::optional<YearMonth> from =
        ParseYearMonthText(std::string_view(key).substr(prefix.size()));
    if (!from) Refuse(code, key, text, "has no month yyyy-mm in its key");
    const std::optional<std::int32_t> amount = AmountOf(text);
    if (!amount) Refuse(code, key, text, "is not an amount of yen");
    standards.push_back({*from, *amount});
  }
  std::sort(standards.begin(), standards.end(),
            [](const StandardFrom& a, const StandardFrom& b) { return a.from < b.from; });
  // After the sort equal months are neighbours, so comparing each entry with the one before finds
  // every duplicate. Two keys can name the same month when their prefixes differ in case.
  for (std::size_t i = 1; i < standards.size(); ++i) {
    if (standards[i].from == standards[i - 1].from) {
      Refuse(code, std::string(prefix) + YearMonthText(standards[i].from), "", "is given twice");
    }
  }
  return standards;
}

// Makes the stored months match the list in two passes: first each listed month is written where
// its amount differs, then the keys of the same prefix that are not in the list are removed.
void SetStandards(EmployeeDetails& details, std::int16_t code, std::string_view prefix,
                  const std::vector<StandardFrom>& standards) {
  std::vector<std::string> kept;
  for (const StandardFrom& standard : standards) {
    if (standard.amount < 1 || standard.amount > kLargestStandard) {
      throw std::invalid_argument("not a 標準報酬月額: " + std::to_string(standard.amount));
    }
    const std::string key = std::string(prefix) + YearMonthText(standard.from);
    const EmployeeDetailKey detail{key};
    const std::optional<std::string> old = details.Get(code, detail);
    // The amounts are compared as numbers; an old text that is not a valid amount yields nullopt,
    // which differs from any amount and so is overwritten.
    if (!old || AmountOf(*old) != standard.amount) {
      details.Set(code, detail, std::to_string(standard.amount));
    }
    kept.push_back(key);
  }
  // Keys returns its own vector, so removing entries inside the loop does not disturb the
  // iteration.
  for (const std::string& key : details.Keys(code)) {
    // Equal length together with a folded prefix match means equality apart from ASCII case, so a
    // listed month whose key is spelled "healthstandard.2026-09" in the file is not removed.
    const bool listed = std::any_of(kept.begin(), kept.end(), [&key](const std::string& other) {
      return other.size() == key.size() && StartsWithAsciiFolded(key, other);
    });
    if (StartsWithAsciiFolded(key, prefix) && !listed) {
      details.Set(code, EmployeeDetailKey{key}, "");
    }
  }
}

}  // namespace

std::string_view InsuranceModeName(InsuranceMode mode) {
  for (const auto& entry : kModeNames) {
    if (entry.value == mode) return entry.name;
  }
  return kModeNames[0].name;
}

std::optional<InsuranceMode> InsuranceModeNamed(std::string_view name) {
  for (const auto& entry : kModeNames) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

std::string_view InsuranceModeText(InsuranceMode mode) {
  for (const auto& entry : kModeNames) {
    if (entry.value == mode) return entry.text;
  }
  return kModeNames[0].text;
}

// The employee counts as insured in both schemes and not exempt from care unless an entry says
// otherwise, hence the differing defaults handed to Flag.
EmployeeInsurance EmployeeInsuranceOf(const EmployeeDetails& details, std::int16_t code) {
  EmployeeInsurance insurance;
  if (const std::optional<std::string> text = details.Get(code, kInsuranceModeDetail);
      text && !text->empty()) {
    const std::optional<InsuranceMode> mode = InsuranceModeNamed(*text);
    if (!mode) Refuse(code, kInsuranceModeDetail.key, *text, "is not typed or computed");
    insurance.mode = *mode;
  }
  insurance.health = StandardsOf(details, code, kHealthStandardDetailPrefix);
  insurance.pension = StandardsOf(details, code, kPensionStandardDetailPrefix);
  insurance.health_insured = Flag(details, code, kHealthInsuredDetail, true);
  insurance.pension_insured = Flag(details, code, kPensionInsuredDetail, true);
  insurance.care_exempt = Flag(details, code, kCareExemptDetail, false);
  return insurance;
}

void SetEmployeeInsurance(EmployeeDetails& details, std::int16_t code,
                          const EmployeeInsurance& insurance) {
  // Typed is the default mode and is stored as no entry at all.
  if (insurance.mode == InsuranceMode::kTyped) {
    details.Set(code, kInsuranceModeDetail, "");
  } else {
    SetText(details, code, kInsuranceModeDetail, InsuranceModeName(insurance.mode));
  }
  SetStandards(details, code, kHealthStandardDetailPrefix, insurance.health);
  SetStandards(details, code, kPensionStandardDetailPrefix, insurance.pension);
  SetFlag(details, code, kHealthInsuredDetail, insurance.health_insured, true);
  SetFlag(details, code, kPensionInsuredDetail, insurance.pension_insured, true);
  SetFlag(details, code, kCareExemptDetail, insurance.care_exempt, false);
}

// Needs the list oldest first, since it stops at the first month after the one asked for. With
// 280000 from 2025-09 and 300000 from 2026-09, month 2026-08 gives 280000, 2026-09 gives 300000
// and 2025-08 gives none.
std::optional<std::int32_t> StandardFor(const std::vector<StandardFrom>& standards,
                                        const YearMonth& premium_month) {
  std::optional<std::int32_t> found;
  for (const StandardFrom& standard : standards) {
    if (premium_month < standard.from) break;
    found = standard.amount;
  }
  return found;
}

}  // namespace rokuvane
