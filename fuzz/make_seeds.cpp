// Writes the seed corpora of the fuzz targets, one folder per target: well-formed inputs from
// the benchmarks' sample records, the tool's sample company, the shipped tables and the
// fixtures of the store tests, varied over what the code branches on.
//
// Usage: rokuvane_fuzz_seeds <seed folder> <program folder with gensen.dat and Koyo0104.dat>
//                            <folder of the frozen files of earlier releases>
// The seeds of target T go to <seed folder>/T.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_creation.h"
#include "fuzz_support.h"
#include "pay_input.h"
#include "payroll/monthly.h"
#include "sample/sample_company.h"
#include "sample/stamped_cards.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/rate_files.h"
#include "store/text_file.h"
#include "tool/commands.h"

namespace rokuvane::fuzz {
namespace {

namespace fs = std::filesystem;

void WriteSeed(const fs::path& folder, const std::string& name, const std::string& bytes) {
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
}

template <typename T>
std::string Little(T value) {
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// ---- Pay ----

struct PaySeed {
  const char* name;
  EmployeeRecord employee;
  CompanyRecord company;
  int month;
  int year;
  bool stamped;
  TaxRulesSetting tax_rules = TaxRulesSetting::kAuto;
};

std::vector<PaySeed> PaySeeds() {
  using sample::DailyWageEmployee;
  using sample::HourlyEmployee;
  using sample::StampedCompany;
  std::vector<PaySeed> seeds;
  seeds.push_back({"hourly", HourlyEmployee(1), StampedCompany(), 4, 2024, true});
  seeds.push_back({"daily", DailyWageEmployee(2), StampedCompany(), 5, 2024, true});
  seeds.push_back(
      {"hourly-2002-graded-insurance", HourlyEmployee(3), StampedCompany(), 6, 2002, true});

  PaySeed fixed{"fixed", HourlyEmployee(4), StampedCompany(), 2, 2024, true};
  fixed.employee.ku = kPayFixed;
  fixed.employee.Kyu[0] = 200000;
  seeds.push_back(fixed);

  PaySeed closing{"closing-20-rounding-5", HourlyEmployee(5), StampedCompany(), 3, 2023, true};
  closing.company.Sime = 20;
  closing.company.KuriFS = 1;
  closing.company.KuriFE = 5;
  closing.company.KijyuF = 20;
  closing.company.Com_Hasu = 2;
  closing.employee.Dan = 15;
  seeds.push_back(closing);

  PaySeed december{"december-next-month-pay", HourlyEmployee(6), StampedCompany(), 12, 2024, true};
  december.company.KyuSiha = 1;
  december.company.Gen12 = 1;
  december.company.GinFuriHi = 31;
  december.employee.ZanWariOP = 1;
  december.employee.CoGen = 1;
  seeds.push_back(december);

  PaySeed clock{
      "overtime-by-clock-gasoline", DailyWageEmployee(7), StampedCompany(), 9, 2024, true};
  clock.employee.ZanWariOP = 2;
  clock.employee.Op = 1;
  clock.employee.TuKM = 12.5f;
  clock.company.Gaso = 14.0f;
  clock.company.CoGenHyou = 1;
  seeds.push_back(clock);

  seeds.push_back({"empty-card", HourlyEmployee(8), StampedCompany(), 1, 2024, false});
  seeds.push_back({"gensen-rules", HourlyEmployee(9), StampedCompany(), 7, 2024, true,
                   TaxRulesSetting::kGensen});
  seeds.push_back({"built-in-2013", DailyWageEmployee(10), StampedCompany(), 3, 2013, true});
  return seeds;
}

void WritePaySeeds(const fs::path& folder, const std::string& graded, const TaxTableRecord& table) {
  for (const PaySeed& seed : PaySeeds()) {
    PayInput input;
    const auto month = static_cast<std::int16_t>(seed.month);
    CardRecord card = seed.stamped
                          ? sample::StampedCard(seed.employee, 1, seed.company, month, seed.year)
                          : CreateCard(seed.employee, 1, seed.company, month, seed.year);
    input.card = EncodeCardRecord(card);
    input.employee = EncodeEmployee(seed.employee);
    input.company = EncodeCompany(seed.company);
    input.tax_table = EncodeTaxTable(table);
    input.month = seed.month;
    input.data_year = seed.year;
    input.tax_amount = 150000 + 1000 * seed.month;
    input.dependents = static_cast<std::int16_t>(seed.month % 3);
    const std::vector<RatePeriod> periods = DefaultRatePeriods();
    input.first_period = periods[0];
    input.second_period = periods[1];
    input.tax_rules = seed.tax_rules;
    input.graded_text = graded;
    WriteSeed(folder, seed.name, Text(EncodePayInput(input)));
  }
}

// ---- Settings file ----

// The settings files of the profile and settings tests.
const char* const kSettingsFiles[] = {
    "free text before any section\r\nOrphan=not in a section\r\n\r\n[Main]\r\n"
    "path=/srv/rk/Data/\r\n  Spaced  =  \t padded value \t \r\nEmpty=\r\nno equals sign here\r\n"
    "; Commented=hidden\r\nTwice=first\r\nTwice=second\r\nInner=a=b\r\n[PrintForm]\n"
    "OpPrn=True\nPrinter=Laser\r\n[\x83\x5D]\r\n\x83\x41=katakana a\r\n[\x83\x61]\r\n"
    "key=di section\r\n[Main]\r\nLate=second Main section\r\n",
    "path=/opt/rk/Data/\r\n",
    "path=/d/\r\nOther=1\r\n[PrintForm]\r\nOpPrn=True",
    "note\npath=/d/\rx=1\n",
    "\xFF\x83\r\npath=/\xFE/\r\n",
    "[Main]\r\npath=/srv/rk/Data/\r\nVer=131\r\n",
    "[Main]\r\n Ver = 131 \r\n",
    "path=/d/\r\n[Main] old\r\n",
    "",
};

struct Entry {
  const char* section;
  const char* key;
  const char* value;
};
const Entry kEntries[] = {
    {"Main", "path", "/srv/rk/Data/"},
    {"main", "VER", "131"},
    {"PrintForm", "OpPrn", "False"},
    {"ゾ", "ア", "カタカナ"},
    {"New", "Key", "  padded  "},
    {"Main", "Long",
     "0123456789012345678901234567890123456789012345678901234567890123456789"
     "0123456789012345678901234567890123456789012345678901234567ア"},
    {"Bad]", "k", "v"},
    {"Main", "a=b", "v"},
};

void WriteProfileSeeds(const fs::path& folder) {
  int n = 0;
  for (const char* file : kSettingsFiles) {
    for (std::size_t e = 0; e < std::size(kEntries); e += 3) {
      const Entry& entry = kEntries[(e + n) % std::size(kEntries)];
      const Entry& other = kEntries[(e + n + 1) % std::size(kEntries)];
      WriteSeed(folder, "settings-" + std::to_string(n++),
                JoinParts({file, entry.section, entry.key, entry.value, other.section, other.key}));
    }
  }
}

// ---- Rate tables ----

const char kDefaultKoyo[] = "\"\",\"2001/03/31\",4\r\n\"2001/04/01\",\"\",6\r\n";

std::string ElevenPeriods() {
  std::string content = "\"\",\"1990/12/31\",1\r\n";
  for (int i = 2; i <= 11; ++i) {
    content += "\"" + std::to_string(1989 + i) + "/01/01\",\"\"," + std::to_string(i) + "\r\n";
  }
  return content;
}

std::string RateControls(std::int32_t year_month, std::int64_t pay, std::uint8_t legacy_rate,
                         std::uint16_t year, std::uint8_t month, std::uint8_t day,
                         std::uint8_t period) {
  return Little(year_month) + Little(pay) + Little(legacy_rate) +
         Little(static_cast<std::uint16_t>(year - 1996)) +
         Little(static_cast<std::uint8_t>(month - 1)) + Little(static_cast<std::uint8_t>(day - 1)) +
         Little(period);
}

void WriteRatesSeeds(const fs::path& folder, const std::string& graded, const std::string& gensen) {
  const std::string koyo_files[] = {
      kDefaultKoyo,
      "\"\",\"2001/03/31\",4\r\n\"2001/04/01\",\"2002/03/31\",6\r\n\"2002/04/01\",\"\",8\r\n",
      ElevenPeriods(),
      "\n\"\",\"2001/03/31\",4\n  \"2001/04/01\" , \"          \", 6 \r\n"
      "\"2002/04/01\"junk,\"\",abc\r\n\"2003/04/01\"\r\n\"2004/04/01\",\"\",99999\r\n"
      "\"2005/04/01\",\"\",7.5\r\n\"2006/04/01",
      "\"\",2001/03\"31,4\r\n\"2001/04/01\",\"\",6\r\n",
      "",
  };
  const char* const typed_dates[] = {"2002/04/01", "平成14年4月1日", "H14.4.1", "２００２／４／１",
                                     "4/1",        "令和元年5月1日", "99/4/1",  "2001/02/29"};
  const char* const typed_rates[] = {"6", "１２", "0", "32767", "abc"};
  const char* const graded_texts[] = {"96000,564,658\r\n100000,588,686\r\n104000,612,714.5678\r\n",
                                      "92000,1,2\r\n\r\nx,1,2\r\n"};
  int n = 0;
  for (const std::string& koyo : koyo_files) {
    for (int v = 0; v < 3; ++v, ++n) {
      const std::string& table = v == 0 ? graded : std::string(graded_texts[v - 1]);
      const std::string controls = RateControls(
          v == 2 ? 199001 : 200204 + v, 95000 + 4000 * n, static_cast<std::uint8_t>(n % 9),
          static_cast<std::uint16_t>(2003 + n), static_cast<std::uint8_t>(1 + n % 12),
          static_cast<std::uint8_t>(1 + n % 28), static_cast<std::uint8_t>(n % 4));
      WriteSeed(folder, "rates-" + std::to_string(n),
                JoinParts({koyo, table, v == 1 ? gensen.substr(0, kTaxTableRecordSize + 7) : gensen,
                           typed_dates[n % std::size(typed_dates)],
                           typed_rates[n % std::size(typed_rates)], controls}));
    }
  }
}

// ---- Folders ----

void WriteFoldersSeeds(const fs::path& folder) {
  struct Seed {
    const char* name;
    const char* parent;
    const char* year;
    const char* settings_path;
    const char* names;
    const char* settings;
  };
  const Seed seeds[] = {
      {"Branch", "/opt/rokuvane/", "2001", "/opt/rokuvane/Data/", "Data\nBranch\n本店", ""},
      {"本店", "/opt/rokuvane/", "2001abc", "/opt/rokuvane/本店/", "../x\n\nData", ""},
      {"New Data", "", "  2001", " /opt/", "a/b\n.\nNew Data", "[Main]\r\npath=/srv/rk/Data/\r\n"},
      {"..", "/srv/", "1995", "/d/", "\xFF\nok", "path=/d/\r\n"},
      {"a\\b", "/srv/", "2.001D3", "/srv/a\r\nb/", "b\nB\na\nA", ""},
      {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
       "xxxxxxxxxxxxxxxxxxxxxxxxxx",
       "/opt/rokuvane/", "9999", "/opt/", "😀\nz", ""},
      {"2024", "/opt/rokuvane/", "1e400", "", "2024\n2023", ""},
      // A program directory too long for the settings file: its folders are stored relative.
      {"Data",
       "/opt/rokuvane-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx/",
       "2010", "/opt/rokuvane-x/Data/", "Data\nData", "[Main]\r\npath=Data/\r\n"},
  };
  int n = 0;
  for (const Seed& s : seeds) {
    WriteSeed(folder, "folders-" + std::to_string(n++),
              JoinParts({s.name, s.parent, s.year, s.settings_path, s.names, s.settings}));
  }
}

// ---- The tool and the card files, from the tool's sample company ----

struct SampleFiles {
  std::string cards;
  std::string index;
  std::string company;
  std::string koyo;
  std::string employees;
};

SampleFiles MakeSample(const fs::path& program, bool recomputed) {
  const fs::path scratch =
      fs::temp_directory_path() / ("rokuvane-seeds-" + std::to_string(getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  sample::WriteSampleCompany(scratch, program, 2010, 4);  // January to April 2010
  if (recomputed) {
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args = {"recompute",  "--company",     scratch.string(),
                                           "--year",     "2010",          "--today",
                                           "2010-05-10", "--program-dir", program.string()};
    if (RunTool(args, out, err) != 0) throw std::runtime_error("recompute: " + err.str());
  }
  const fs::path year = scratch / "2010";
  SampleFiles files{ReadTextFile(year / kCardDataFileName), ReadTextFile(year / kCardIndexFileName),
                    ReadTextFile(scratch / kCompanyFileName),
                    ReadTextFile(scratch / kRatePeriodsFileName),
                    ReadTextFile(scratch / kEmployeeFileName)};
  fs::remove_all(scratch);
  return files;
}

void WriteCardsSeeds(const fs::path& folder, const SampleFiles& stamped,
                     const SampleFiles& computed) {
  // code, month, record pick, record size, switches (1 removal copy, 2 by month, 4 write)
  auto controls = [](std::int16_t code, std::int16_t month, std::uint8_t pick, std::uint16_t size,
                     std::uint8_t switches) {
    return Little(code) + Little(month) + Little(pick) + Little(size) + Little(switches);
  };
  const std::string tail = computed.cards + std::string(100, '\x01');
  WriteSeed(folder, "cards-computed",
            JoinParts({computed.cards, computed.index, "", controls(1, 4, 0, 2047, 4), "2010"}));
  WriteSeed(folder, "cards-stamped-by-month",
            JoinParts({stamped.cards, stamped.index, "abc", controls(2, 4, 1, 3, 2), "2010"}));
  WriteSeed(folder, "cards-empty-index",
            JoinParts({computed.cards, "", "", controls(3, 4, 2, 125, 6), "2024"}));
  WriteSeed(folder, "cards-removal-copy",
            JoinParts({stamped.cards, stamped.index, computed.company, controls(5, 4, 3, 671, 1),
                       "2010"}));
  WriteSeed(folder, "cards-partial-tail",
            JoinParts({tail, computed.index.substr(0, 6), "", controls(6, 5, 9, 3, 4), "20x0"}));
  WriteSeed(folder, "cards-none", JoinParts({"", "", "", controls(1, 1, 0, 0, 0), "2010"}));
}

// The files of the tool's input, after its command lines: the cards, the index, the company,
// the insurance rates, the two tables and the employees.
struct ToolFiles {
  std::string cards;
  std::string index;
  std::string company;
  std::string koyo;
  std::string employees;
};

ToolFiles FilesOf(const SampleFiles& sample) {
  return {sample.cards, sample.index, sample.company, sample.koyo, sample.employees};
}

void WriteToolSeed(const fs::path& folder, const std::string& name, const std::string& lines,
                   const ToolFiles& files, const std::string& gensen, const std::string& graded) {
  WriteSeed(folder, name,
            JoinParts({lines, files.cards, files.index, files.company, files.koyo, gensen, graded,
                       files.employees}));
}

void WriteToolSeeds(const fs::path& folder, const SampleFiles& stamped, const SampleFiles& computed,
                    const std::string& gensen, const std::string& graded,
                    const fs::path& old_files) {
  // Command lines on the sample before (every third) or after its recompute; a blank line
  // separates the commands run one after the other.
  const char* const command_lines[] = {
      "show\n--company\nDIR\n--year\n2010",
      "show\n--company=DIR\n--year=2010\n--json",
      "show\n--company\nDIR\n--year\n2010\n--month\n4\n--code\n3",
      "recompute\n--company\nDIR\n--year\n2010\n--today\n2010-05-10",
      "recompute\n--company\nDIR\n--year\n2010\n--month\n4",
      "tax\n--amount\n250000\n--dependents\n2\n--column\nkou\n--today\n2010-05-10",
      "tax\n--amount=-5\n--dependents=0\n--column=otsu\n--method=formula",
      "sample\n--out\nDIR\n--year\n2011",
      "show\n--help",
      "--help",
      "show\n--company\n--year\n2010",
      "frobnicate",
      "print\n--company\nDIR\n--year\n2010\n--month\n4\n--report\nsheets\n--dump",
      "print\n--company\nDIR\n--year\n2010\n--month\n3\n--report\nlist\n--dump",
      "print\n--company=DIR\n--year=2010\n--month=1\n--report=ledger\n--dump",
      "print\n--company\nDIR\n--year\n2010\n--report\npersonal\n--code\n2\n--dump",
      "print\n--company\nDIR\n--year\n2010\n--month\n4\n--report\nsheets\n--code\n1\n--pdf\n"
      "sheets.pdf",
      "details\n--company\nDIR\n--year\n2010\n--month\n4",
      "details\n--company\nDIR\n--year\n2010\n--code\n2\n--csv\nemployee.csv",
      "days\n--company\nDIR\n--year\n2010\n--month\n4",
      "days\n--company\nDIR\n--year\n2010\n--month\n3\n--csv\ndays.csv",
      "check\n--company\nDIR\n--year\n2010",
      "check\n--company\nDIR\n--year\n2010\n--repair",
      "upgrade\n--company\nDIR",
      "recompute\n--company\nDIR\n--year\n2010\n--month\n2\n\ncheck\n--company\nDIR\n--year\n2010\n"
      "--repair\n\ndetails\n--company\nDIR\n--year\n2010\n--month\n2",
      "check\n--company\nDIR\n--year\n2010\n\nprint\n--company\nDIR\n--year\n2010\n--month\n4\n"
      "--report\nlist\n--dump\n\ndays\n--company\nDIR\n--year\n2010\n--month\n4\n--csv\nout.csv",
  };
  int n = 0;
  for (const char* lines : command_lines) {
    const SampleFiles& files = n % 3 == 1 ? stamped : computed;
    WriteToolSeed(folder, "tool-" + std::to_string(n++), lines, FilesOf(files), gensen, graded);
  }
  // The files of earlier releases, upgraded and then read.
  const char* const upgrade_lines =
      "upgrade\n--company\nDIR\n--year\n2010\n\ncheck\n--company\nDIR\n--year\n2010\n\n"
      "details\n--company\nDIR\n--year\n2010\n--month\n1";
  const std::pair<const char*, const char*> old[] = {{"CaData-1524.rkv", "Jyugyo-419.mas"},
                                                     {"CaData-1443.rkv", "Jyugyo-316.mas"},
                                                     {"CaData-099.rkv", ""}};
  for (const auto& [cards, employees] : old) {
    ToolFiles files = FilesOf(computed);
    files.cards = ReadTextFile(old_files / cards);
    files.index = "";
    if (*employees != '\0') files.employees = ReadTextFile(old_files / employees);
    WriteToolSeed(folder, std::string("tool-upgrade-") + cards, upgrade_lines, files, gensen,
                  graded);
  }
}

}  // namespace
}  // namespace rokuvane::fuzz

int main(int argc, char** argv) {
  using namespace rokuvane;
  using namespace rokuvane::fuzz;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <seed folder> <program folder> <old files folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path seeds = argv[1];
    const std::filesystem::path program = argv[2];
    const std::string graded = ReadTextFile(program / kGradedInsuranceFileName);
    const std::string gensen = ReadTextFile(program / kTaxTableFileName);
    const TaxTableRecord table = FindTaxTable(program / kTaxTableFileName, 202401);
    WritePaySeeds(seeds / "pay", graded, table);
    WriteProfileSeeds(seeds / "profile");
    WriteRatesSeeds(seeds / "rates", graded, gensen);
    WriteFoldersSeeds(seeds / "folders");
    const SampleFiles stamped = MakeSample(program, false);
    const SampleFiles computed = MakeSample(program, true);
    WriteCardsSeeds(seeds / "cards", stamped, computed);
    WriteToolSeeds(seeds / "tool", stamped, computed, gensen, graded, argv[3]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
