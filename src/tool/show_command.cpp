// show: the pay statements stored in the cards of a year folder, as the results panel shows
// them, or every field of each card as JSON. Reads only.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/statement_rows.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/text_values.h"
#include "tool/card_json.h"
#include "tool/commands.h"
#include "tool/json_writer.h"
#include "tool/options.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool show --company DIR --year YYYY [--month M] [--code C] [--json]\n"
    "                          [--program-dir DIR]\n"
    "\n"
    "Prints the pay statement stored in each card of the year folder DIR/YYYY (only month M\n"
    "and employee code C when given), in month and code order: the rows of the results panel\n"
    "with the whole month and its holiday part. With --json, every field of each card as a\n"
    "JSON array of {\"record\": n, \"card\": {...}}. Nothing is written. A card paid after\n"
    "the date through which the built-in withholding rules of the program directory are known\n"
    "to hold is named on stderr (its tax was computed on the latest rules held).\n";

constexpr OptionRule kSpecs[] = {
    {"company"}, {"year"}, {"month"}, {"code"}, {"json", false}, {"program-dir"},
};

struct StoredCard {
  std::int64_t record_no = 0;
  CardRecord card;
};

// Columns a text takes on the fixed-pitch screen: one for ASCII and half-width katakana, two for
// every other character.
std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = lead;
    if (length == 3 && i + 2 < utf8.size()) {
      code = (lead & 0x0F) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6 |
             (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
    }
    width += (length == 1 || (code >= 0xFF61 && code <= 0xFF9F)) ? 1 : 2;
    i += length;
  }
  return width;
}

// A hostile card file must not send control characters (terminal escapes) to the screen.
std::string Printable(std::string text) { return ControlCharactersShown(std::move(text)); }

std::string PadRight(const std::string& text, std::size_t width) {
  std::size_t columns = DisplayWidth(text);
  return columns < width ? text + std::string(width - columns, ' ') : text;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  std::size_t columns = DisplayWidth(text);
  return columns < width ? std::string(width - columns, ' ') + text : text;
}

// An unknown class (a damaged card) still shows its stored value.
std::string ShownPayClass(std::int16_t ku) {
  const std::string_view name = PayClassName(ku);
  return name.empty() ? "区分" + std::to_string(ku) : std::string(name);
}

void PrintStatement(std::ostream& out, const StoredCard& stored) {
  const CardRecord& card = stored.card;
  out << "コード " << card.Code << "  " << Printable(card.Nama.text) << "  " << card.Tuki
      << "月分  " << ShownPayClass(card.ku) << "  (レコード " << stored.record_no << ")\n";
  std::vector<StatementRow> rows = StatementRows(card);
  StatementRow heading{"", "平･休日合計", "←内 休日分"};
  std::size_t label_width = 0;
  std::size_t total_width = DisplayWidth(heading.total);
  std::size_t holiday_width = DisplayWidth(heading.holiday);
  for (const StatementRow& row : rows) {
    label_width = std::max(label_width, DisplayWidth(row.label));
    total_width = std::max(total_width, DisplayWidth(row.total));
    holiday_width = std::max(holiday_width, DisplayWidth(row.holiday));
  }
  rows.insert(rows.begin(), heading);
  for (const StatementRow& row : rows) {
    std::string line = PadRight(row.label, label_width) + "  " + PadLeft(row.total, total_width);
    if (!row.holiday.empty()) line += "  " + PadLeft(row.holiday, holiday_width);
    line.erase(line.find_last_not_of(' ') + 1);
    out << Printable(line) << "\n";
  }
}

void PrintJson(std::ostream& out, const std::vector<StoredCard>& cards) {
  out << "[";
  for (std::size_t i = 0; i < cards.size(); ++i) {
    JsonWriter json;
    json.BeginObject();
    json.Key("record");
    json.Int(cards[i].record_no);
    json.Key("card");
    WriteCardJson(json, cards[i].card);
    json.EndObject();
    out << (i == 0 ? "\n" : ",\n") << json.text();
  }
  out << "\n]\n";
}

// The months of `cards`, rising, once each.
std::vector<int> MonthsOf(const std::vector<StoredCard>& cards) {
  std::vector<int> months;
  for (const StoredCard& c : cards) {
    if (c.card.Tuki >= 1 && c.card.Tuki <= 12) months.push_back(c.card.Tuki);
  }
  std::sort(months.begin(), months.end());
  months.erase(std::unique(months.begin(), months.end()), months.end());
  return months;
}

// What the user is told of the rules the shown cards were computed on; a program directory
// that cannot be read leaves it unsaid, as the statements themselves do not depend on it.
void WarnOfRules(std::ostream& err, const std::optional<std::string>& program_dir_option,
                 const std::filesystem::path& company_folder, int year,
                 const std::vector<StoredCard>& cards) {
  const std::filesystem::path company_file = company_folder / kCompanyFileName;
  std::error_code error;
  if (cards.empty() || !std::filesystem::is_regular_file(company_file, error)) return;
  try {
    const std::filesystem::path program_dir = ToolProgramDirectory(program_dir_option, err);
    const CompanyRecord company = ReadCompanyRecord(company_file);
    WarnOfWithholdingRules(err, ToolWithholdingSources(program_dir, std::nullopt), company, year,
                           MonthsOf(cards));
    WarnOfInsuranceRates(err, program_dir, company, year, MonthsOf(cards));
  } catch (const std::exception&) {
  }
}

}  // namespace

int RunShow(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  const std::filesystem::path company_folder = options.RequiredPath("company");
  const int year = ParseYear(options.Required("year"), "year");
  std::optional<std::int64_t> month;
  if (auto text = options.Value("month")) month = ParseInteger(*text, 1, 12, "month");
  std::optional<std::int64_t> code;
  if (auto text = options.Value("code")) code = ParseInteger(*text, 1, 32767, "code");

  const YearFolderFiles year_files = OpenYearFolderFiles(company_folder, year, false);
  const RecordFile& stored = year_files.cards.data();
  std::vector<StoredCard> cards;
  for (std::int64_t n = 1; n <= stored.Count(); ++n) {
    // As stored: the statement is the card's own, whatever its index entry says.
    CardRecord card = DecodeCardRecord(stored.Read(n));
    if (month && card.Tuki != *month) continue;
    if (code && card.Code != *code) continue;
    cards.push_back({n, std::move(card)});
  }
  std::stable_sort(cards.begin(), cards.end(), [](const StoredCard& a, const StoredCard& b) {
    return std::pair(a.card.Tuki, a.card.Code) < std::pair(b.card.Tuki, b.card.Code);
  });
  WarnOfRules(err, options.Value("program-dir"), company_folder, year, cards);

  if (options.Has("json")) {
    PrintJson(out, cards);
    return kExitOk;
  }
  if (cards.empty()) {
    out << "該当するカードはありません。\n";
    return kExitOk;
  }
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i > 0) out << "\n";
    PrintStatement(out, cards[i]);
  }
  return kExitOk;
}

}  // namespace rokuvane
