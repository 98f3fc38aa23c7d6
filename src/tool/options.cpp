#include "tool/options.h"

#include <algorithm>
#include <charconv>

#include "store/folders.h"
#include "tool/tool_error.h"

namespace rokuvane {
namespace {

const OptionRule* FindRule(std::span<const OptionRule> rules, std::string_view name) {
  auto found = std::find_if(rules.begin(), rules.end(),
                            [&](const OptionRule& rule) { return rule.name == name; });
  return found == rules.end() ? nullptr : &*found;
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

Options Options::Parse(std::span<const std::string> args, std::span<const OptionRule> rules) {
  Options options;
  if (std::any_of(args.begin(), args.end(),
                  [](const std::string& arg) { return arg == "--help" || arg == "-h"; })) {
    options.help_ = true;
    return options;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!arg.starts_with("--") || arg.size() == 2) {
      throw UsageError("unexpected argument " + Quoted(arg));
    }
    std::string_view name = arg.substr(2);
    std::optional<std::string> inline_value;
    if (std::size_t equals = name.find('='); equals != std::string_view::npos) {
      inline_value = std::string(name.substr(equals + 1));
      name = name.substr(0, equals);
    }
    const OptionRule* rule = FindRule(rules, name);
    if (rule == nullptr) throw UsageError("unknown option --" + std::string(name));
    if (options.values_.contains(name) && !rule->repeatable) {
      throw UsageError("option --" + std::string(name) + " given twice");
    }
    std::string value;
    if (rule->takes_value) {
      if (inline_value) {
        value = *inline_value;
      } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        value = args[++i];
      } else {
        throw UsageError("option --" + std::string(name) + " needs a value");
      }
    } else if (inline_value) {
      throw UsageError("option --" + std::string(name) + " takes no value");
    }
    options.values_[std::string(name)].push_back(std::move(value));
  }
  return options;
}

bool Options::Has(std::string_view name) const { return values_.contains(name); }

std::optional<std::string> Options::Value(std::string_view name) const {
  auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second.front();
}

std::vector<std::string> Options::Values(std::string_view name) const {
  auto found = values_.find(name);
  if (found == values_.end()) return {};
  return found->second;
}

std::string Options::Required(std::string_view name) const {
  std::optional<std::string> value = Value(name);
  if (!value) throw UsageError("option --" + std::string(name) + " is required");
  return *value;
}

std::filesystem::path Options::RequiredPath(std::string_view name) const {
  std::string value = Required(name);
  if (value.empty()) throw UsageError("option --" + std::string(name) + " needs a path");
  return value;
}

std::int64_t ParseInteger(std::string_view text, std::int64_t min, std::int64_t max,
                          std::string_view option) {
  std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  std::int64_t value = 0;
  if (AllDigits(digits)) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && value >= min && value <= max) {
      return value;
    }
  }
  throw UsageError("--" + std::string(option) + " must be a whole number from " +
                   std::to_string(min) + " to " + std::to_string(max) + ", not " + Quoted(text));
}

int ParseYear(std::string_view text, std::string_view option) {
  if (text.size() != 4 || !AllDigits(text)) {
    throw UsageError("--" + std::string(option) + " must be a four-digit year, not " +
                     Quoted(text));
  }
  return static_cast<int>(ParseInteger(text, kFirstDataYear, kLastDataYear, option));
}

CalendarDate ParseIsoDate(std::string_view text, std::string_view option) {
  if (const std::optional<CalendarDate> date = ParseIsoDateText(text)) return *date;
  throw UsageError("--" + std::string(option) + " must be a date YYYY-MM-DD, not " + Quoted(text));
}

}  // namespace rokuvane
