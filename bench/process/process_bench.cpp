// Whole processes over year folders of the stamped sample: each of the tool's commands beside
// the floor of what it has to do, as ratios (a shared machine makes times alone say little).
//
// - The rewrites, `rokuvane-tool recompute` and the company master's push into the cards
//   (ApplyCompanyToCards, run here as a process of its own), beside the durable copy of the
//   year's CaData.rkv (rokuvane_durable_copy: read, write a new file, sync, rename, sync the
//   folder), with `cp` of the file for comparison. The sample's cards are computed already, so
//   a recompute of them changes no byte; `recompute` is also run on the year with every card's
//   base pay put off by one yen beforehand (not timed), which changes every card.
// - The reading commands, `show --code 1`, `show --json`, `days --month 4`, `details --month 4`
//   and `check`, beside a plain read of the card file (rokuvane_plain_read); the tool's start
//   alone (`rokuvane-tool --help`) shows what every command pays before it reads.
//
// Every case of a year runs once in turn per round, one warm-up round and then RUNS rounds;
// printed are the medians of each process's wall time, CPU time (user + system, from wait4) and
// peak resident memory (ru_maxrss), each also as a ratio to its floor, and the goal beside it.
// Before each run a process of its own takes and frees memory of twice the card file: a virtual
// machine that hands freed memory back to its host makes the next process to take fresh pages
// (the page cache of a file it writes) pay for them again, some 2 ms a MiB, whichever case that
// is. (Not the bench itself: a child started by posix_spawn reports the peak of its parent's
// memory as its own until it runs a program.)
//
//   rokuvane_process_bench [RUNS [COMPANY_DIR...]]
//   rokuvane_process_bench prepare COMPANY_DIR EMPLOYEES   (a company with 12 months of cards)
//   rokuvane_process_bench apply COMPANY_DIR YEAR          (the push, as one child process)
//   rokuvane_process_bench ready MIB                       (takes and frees that memory)
//
// Without company folders, companies of 50, 500 and 5000 employees (600, 6000 and 60000 cards)
// are written into a temporary folder first. The tool, the floors and the shipped tables are
// those of the build folder this program was built in.

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cards/company_push.h"
#include "sample/sample_year.h"
#include "sample/stamped_cards.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_file.h"
#include "store/company_lock.h"
#include "store/employee_file.h"
#include "store/record_file.h"
#include "support/temp_dir.h"

extern char** environ;

namespace rokuvane::bench {
namespace {

const std::string kBuild = ROKUVANE_BINARY_DIR;
constexpr int kDefaultEmployees[] = {50, 500, 5000};
// The goals, as ratios to the floor and in MiB.
constexpr double kRewriteGoal = 1.5;
constexpr double kReadGoal = 3.0;
constexpr double kPeakGoalMib = 64;
// The reading commands' goal is set for a year of this many cards.
constexpr std::int64_t kReadGoalCards = 60000;

struct Run {
  double wall_ms = 0;
  double cpu_ms = 0;
  double peak_mib = 0;
};

double Milliseconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Starts the program, its output into `output` (/dev/null unless told); returns its id at once.
pid_t Spawn(const std::vector<std::string>& args, const std::string& output = "/dev/null") {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    std::fprintf(stderr, "process_bench: cannot start %s\n", argv[0]);
    std::exit(1);
  }
  return pid;
}

// Waits for the child and takes its figures from the kernel. A child that fails means the
// case does not measure what it should: the whole run stops.
Run Wait(pid_t pid, const std::vector<std::string>& args,
         std::chrono::steady_clock::time_point start) {
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::perror("wait4");
    std::exit(1);
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string command;
    for (const std::string& arg : args) command += " " + arg;
    std::fprintf(stderr, "process_bench: failed with status %d:%s\n", status, command.c_str());
    std::exit(1);
  }
  Run run;
  run.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
  run.cpu_ms = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
  run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
  return run;
}

Run RunProcess(const std::vector<std::string>& args) {
  const auto start = std::chrono::steady_clock::now();
  return Wait(Spawn(args), args, start);
}

// Takes `mib` MiB of memory page by page and gives it back, so that the pages the next process
// takes are ready.
int Ready(std::size_t mib) {
  const std::size_t bytes = mib << 20;
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (memory == MAP_FAILED) return 1;
  munmap(memory, bytes);
  return 0;
}

void ReadyFreeMemory(std::size_t mib) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  RunProcess({self, "ready", std::to_string(mib)});
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Run MedianRun(const std::vector<Run>& runs) {
  std::vector<double> wall, cpu, peak;
  for (const Run& run : runs) {
    wall.push_back(run.wall_ms);
    cpu.push_back(run.cpu_ms);
    peak.push_back(run.peak_mib);
  }
  return Run{Median(wall), Median(cpu), Median(peak)};
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

std::string Grouped(std::int64_t value) {
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

// What a case is held to.
enum class Goal { kNone, kRewrite, kRead };

struct Case {
  std::string name;
  std::vector<std::string> args;
  bool floor = false;  // the following cases are measured against this one
  Goal goal = Goal::kNone;
  std::function<void()> before = {};  // run before each run of the case, not timed
  // Not run: shown again with the runs of that case (beside a floor further down).
  std::optional<std::size_t> runs_of = std::nullopt;
};

// Pieces of the card file read and written at a time by the bench itself.
constexpr std::int64_t kSliceCards = 512;

// Every card of `from` with its base pay KihonG off by one yen, into `to`: a year whose every
// card a recompute changes.
void WriteStaleCards(const std::filesystem::path& from, const std::filesystem::path& to) {
  const RecordFile cards(from, kCardRecordSize, FileAccess::kReadOnly);
  ReplacementFile stale(to);
  const std::int64_t count = cards.Count();
  for (std::int64_t first = 1; first <= count; first += kSliceCards) {
    Bytes slice = cards.ReadRecords(first, std::min(kSliceCards, count - first + 1));
    for (std::size_t at = 0; at < slice.size(); at += kCardRecordSize) {
      CardRecord card = DecodeCardRecord(ByteView(slice).subspan(at, kCardRecordSize));
      ++card.KihonG;
      const Bytes bytes = EncodeCardRecord(card);
      std::copy(bytes.begin(), bytes.end(), slice.begin() + static_cast<std::ptrdiff_t>(at));
    }
    stale.Append(ByteView(slice));
  }
  stale.Commit();
}

// Puts the stale cards in place of the year's, synced, so that the run measured finds no
// writing of the bench's own still waiting for the disk.
void PutStaleCards(const std::filesystem::path& stale, const std::filesystem::path& card_file) {
  const RecordFile cards(stale, kCardRecordSize, FileAccess::kReadOnly);
  ReplacementFile target(card_file);
  const std::int64_t count = cards.Count();
  for (std::int64_t first = 1; first <= count; first += kSliceCards) {
    target.Append(ByteView(cards.ReadRecords(first, std::min(kSliceCards, count - first + 1))));
  }
  target.Commit();
}

std::vector<std::string> Tool(const std::string& command, const std::filesystem::path& company,
                              std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {
      kBuild + "/rokuvane-tool", command,  "--company",
      company.string(),          "--year", std::to_string(sample::kStampedYear)};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The bytes `show --json` writes for the company's year, counted from one run into a file.
std::uintmax_t ShowJsonBytes(const std::filesystem::path& company,
                             const std::filesystem::path& year_folder) {
  const std::vector<std::string> args = Tool("show", company, {"--json", "--program-dir", kBuild});
  const std::filesystem::path output = year_folder / "show.json";
  Wait(Spawn(args, output.string()), args, std::chrono::steady_clock::now());
  const std::uintmax_t bytes = std::filesystem::file_size(output);
  std::filesystem::remove(output);
  return bytes;
}

std::vector<Case> CasesOf(const std::filesystem::path& company, const std::string& card_file,
                          const std::string& copy, const std::string& stale,
                          std::uintmax_t json_bytes) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string year = std::to_string(sample::kStampedYear);
  std::vector<Case> cases = {
      {"durable copy of CaData.rkv",
       {kBuild + "/rokuvane_durable_copy", card_file, copy},
       true,
       Goal::kNone},
      {"recompute (no byte changes)", Tool("recompute", company, {"--program-dir", kBuild}), false,
       Goal::kRewrite},
      {"recompute (every card changes)", Tool("recompute", company, {"--program-dir", kBuild}),
       false, Goal::kRewrite, [stale, card_file] { PutStaleCards(stale, card_file); }},
      {"ApplyCompanyToCards (process)",
       {self, "apply", company.string(), year},
       false,
       Goal::kNone},
      {"cp CaData.rkv", {"cp", card_file, copy}, false, Goal::kNone},
      {"plain read of CaData.rkv", {kBuild + "/rokuvane_plain_read", card_file}, true, Goal::kNone},
      {"start only (tool --help)", {kBuild + "/rokuvane-tool", "--help"}, false, Goal::kNone},
      {"show --code 1", Tool("show", company, {"--code", "1", "--program-dir", kBuild}), false,
       Goal::kRead},
      {"show --json", Tool("show", company, {"--json", "--program-dir", kBuild}), false,
       Goal::kRead},
      {"days --month 4", Tool("days", company, {"--month", "4"}), false, Goal::kRead},
      {"details --month 4", Tool("details", company, {"--month", "4"}), false, Goal::kRead},
      {"check", Tool("check", company), false, Goal::kRead},
      // show --json writes some 3.3 KB of text a card: beside reading the cards and writing as
      // many bytes without making them, what it spends on the cards and the text themselves.
      {"plain read + write of as many",
       {kBuild + "/rokuvane_plain_write", card_file, std::to_string(json_bytes)},
       true,
       Goal::kNone},
      {"show --json (runs above)", {}, false, Goal::kNone},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].name == "show --json") cases.back().runs_of = i;
  }
  return cases;
}

std::string GoalText(Goal goal, const Run& run, const Run& floor, std::int64_t cards) {
  const double limit = goal == Goal::kRewrite ? kRewriteGoal : kReadGoal;
  if (goal == Goal::kNone) return "";
  if (goal == Goal::kRead && cards < kReadGoalCards) return "(goal set at 60,000 cards)";
  const bool time_met = run.wall_ms <= limit * floor.wall_ms;
  const bool peak_met = run.peak_mib <= kPeakGoalMib;
  char text[128];
  std::snprintf(text, sizeof text, "<= %.1f x: %s; <= %.0f MiB: %s", limit,
                time_met ? "met" : "NOT MET", kPeakGoalMib, peak_met ? "met" : "NOT MET");
  return text;
}

void PrintYear(const std::vector<Case>& cases, const std::vector<std::vector<Run>>& runs,
               std::int64_t cards, std::uintmax_t bytes) {
  std::printf("\n%s cards, CaData.rkv of %s bytes\n", Grouped(cards).c_str(),
              Grouped(static_cast<std::int64_t>(bytes)).c_str());
  std::printf("%-32s %10s %7s %10s %7s %9s %7s  %s\n", "process", "wall ms", "x floor", "CPU ms",
              "x floor", "peak MiB", "x floor", "goal (wall ratio; peak)");
  Run floor;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Run run = MedianRun(runs[c.runs_of.value_or(i)]);
    if (c.floor) floor = run;
    std::printf("%-32s %10.2f %7.2f %10.2f %7.2f %9.1f %7.2f  %s\n",
                ((c.floor ? "" : "  ") + c.name).c_str(), run.wall_ms, run.wall_ms / floor.wall_ms,
                run.cpu_ms, run.cpu_ms / floor.cpu_ms, run.peak_mib, run.peak_mib / floor.peak_mib,
                c.floor ? "(floor)" : GoalText(c.goal, run, floor, cards).c_str());
  }
  std::fflush(stdout);
}

void MeasureYear(const std::filesystem::path& company, int rounds) {
  const std::filesystem::path year_folder = company / std::to_string(sample::kStampedYear);
  const std::string card_file = (year_folder / kCardDataFileName).string();
  // The durable copy's target lies beside the card file, as a rewrite's replacement does.
  const std::string copy = (year_folder / "CaData.copy").string();
  const std::string stale = (year_folder / "CaData.stale").string();
  WriteStaleCards(card_file, stale);
  const std::vector<Case> cases =
      CasesOf(company, card_file, copy, stale, ShowJsonBytes(company, year_folder));
  std::vector<std::vector<Run>> runs(cases.size());
  const std::size_t ready_mib =
      std::max<std::size_t>(2 * std::filesystem::file_size(card_file) >> 20, 64);
  for (int round = 0; round <= rounds; ++round) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      if (cases[i].runs_of) continue;
      if (cases[i].before) cases[i].before();
      ReadyFreeMemory(ready_mib);
      const Run run = RunProcess(cases[i].args);
      if (round > 0) runs[i].push_back(run);  // round 0 warms the caches
    }
  }
  const std::uintmax_t bytes = std::filesystem::file_size(card_file);
  std::filesystem::remove(copy);
  std::filesystem::remove(stale);
  PrintYear(cases, runs, static_cast<std::int64_t>(bytes / kCardRecordSize), bytes);
}

// The years of the default sizes, written by child processes side by side: most of the time is
// the syncs of the cards registered one by one.
void PrepareDefaultCompanies(const std::filesystem::path& root,
                             std::vector<std::filesystem::path>& companies) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::pair<pid_t, std::vector<std::string>>> children;
  for (const int employees : kDefaultEmployees) {
    const std::filesystem::path company = root / ("company-" + std::to_string(employees));
    companies.push_back(company);
    std::vector<std::string> args = {self, "prepare", company.string(), std::to_string(employees)};
    children.emplace_back(Spawn(args), args);
  }
  for (const auto& [pid, args] : children) Wait(pid, args, std::chrono::steady_clock::now());
}

int Measure(int rounds, std::vector<std::filesystem::path> companies) {
  std::optional<testing::TempDir> root;
  if (companies.empty()) {
    root.emplace();
    std::printf("writing companies of 50, 500 and 5000 employees with 12 months of cards...\n");
    std::fflush(stdout);
    PrepareDefaultCompanies(root->path(), companies);
  }
  std::printf(
      "Whole processes, %d rounds after a warm-up, each case once a round in turn; medians.\n"
      "%ld cores online; load average (1, 5, 15 min) %s at the start\n",
      rounds, sysconf(_SC_NPROCESSORS_ONLN), LoadAverage().c_str());
  for (const std::filesystem::path& company : companies) MeasureYear(company, rounds);
  std::printf("\nload average %s at the end\n", LoadAverage().c_str());
  return 0;
}

int Prepare(const std::filesystem::path& company, int employees) {
  const sample::SampleYear year =
      sample::WriteStampedCompany(company, ROKUVANE_BINARY_DIR, employees);
  std::printf("%lld cards\n", static_cast<long long>(year.cards));
  return 0;
}

// The company master's push of its card items into every card of the year, under the
// company's lock as the program holds it.
int Apply(const std::filesystem::path& company_folder, const std::string& year) {
  const std::string company_path = company_folder.string() + "/";
  const CompanyLock lock(company_folder, DescribeThisProcess("rokuvane_process_bench"));
  if (!lock.Held()) return 1;
  const CompanyRecord company = ReadCompany(OpenCompanyFile(CompanyFilePath(company_path)));
  const RecordFile employees = OpenEmployeeFile(EmployeeFilePath(company_path));
  CardFiles files = OpenCardFiles(company_folder / year);
  const CardUpdateResult result =
      ApplyCompanyToCards(company, files, employees, std::stoi(year), 1);
  std::printf("%lld cards\n", static_cast<long long>(result.rewritten));
  return result.rewritten == files.CardCount() ? 0 : 1;
}

}  // namespace
}  // namespace rokuvane::bench

int main(int argc, char** argv) {
  using namespace rokuvane::bench;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "apply" && argc == 4) return Apply(argv[2], argv[3]);
  if (mode == "ready" && argc == 3 && std::atoi(argv[2]) > 0) {
    return Ready(static_cast<std::size_t>(std::atoi(argv[2])));
  }
  if (mode == "prepare" && argc == 4 && std::atoi(argv[3]) > 0) {
    return Prepare(argv[2], std::atoi(argv[3]));
  }
  if (argc == 1 ||
      (mode != "apply" && mode != "prepare" && mode != "ready" && std::atoi(argv[1]) > 0)) {
    std::vector<std::filesystem::path> companies(argv + std::min(argc, 2), argv + argc);
    return Measure(argc > 1 ? std::atoi(argv[1]) : 11, companies);
  }
  std::fputs(
      "usage: rokuvane_process_bench [RUNS [COMPANY_DIR...]]\n"
      "       rokuvane_process_bench prepare COMPANY_DIR EMPLOYEES\n"
      "       rokuvane_process_bench apply COMPANY_DIR YEAR\n"
      "       rokuvane_process_bench ready MIB\n",
      stderr);
  return 2;
}
