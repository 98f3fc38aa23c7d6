// Whole processes over a year folder of 500 employees x 12 months (6000 cards, 12 MB):
// `rokuvane-tool recompute` and the company master's push into the cards (ApplyCompanyToCards,
// run here as a process of its own), each beside `cp` of the folder's CaData.rkv. The three
// run in turn, RUNS times after one warm-up round; printed are the medians of the wall time,
// of the CPU time (user + system) and of the peak resident memory of each child process.
//
//   rokuvane_process_bench [RUNS]
//   rokuvane_process_bench apply COMPANY_DIR YEAR    (the push, as one child process)
//   rokuvane_process_bench prepare COMPANY_DIR       (writes the company, for profiling)
//
// The tool and the shipped tables are those of the build folder this program was built in.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/company_push.h"
#include "sample/sample_year.h"
#include "sample/stamped_cards.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/company_lock.h"
#include "store/employee_file.h"
#include "support/temp_dir.h"

extern char** environ;

namespace rokuvane::bench {
namespace {

constexpr int kEmployees = 500;

struct Run {
  double wall_ms = 0;
  double cpu_ms = 0;
  double peak_mib = 0;
};

double Milliseconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Starts the program (looked up on PATH when it has no folder), waits for it and takes its
// figures from the kernel; its output goes to /dev/null.
Run RunProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::perror("wait4");
    std::exit(1);
  }
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed with status %d\n", argv[0], status);
    std::exit(1);
  }
  Run run;
  run.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
  run.cpu_ms = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
  run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Print(const char* name, const std::vector<Run>& runs, double cp_ms) {
  std::vector<double> wall, cpu, peak;
  for (const Run& run : runs) {
    wall.push_back(run.wall_ms);
    cpu.push_back(run.cpu_ms);
    peak.push_back(run.peak_mib);
  }
  const double wall_ms = Median(wall);
  std::printf("%-34s wall %8.2f ms (%5.2f x cp)  cpu %8.2f ms (%4.1f cores)  peak %6.1f MiB\n",
              name, wall_ms, wall_ms / cp_ms, Median(cpu), Median(cpu) / wall_ms, Median(peak));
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

int Measure(int runs) {
  testing::TempDir root;
  const std::filesystem::path company = root / "company";
  const sample::SampleYear year =
      sample::WriteStampedCompany(company, ROKUVANE_BINARY_DIR, kEmployees);
  const std::string card_file = (year.year_folder / kCardDataFileName).string();
  const std::string copy = (root / "CaData.copy").string();
  const std::string year_text = std::to_string(sample::kStampedYear);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::vector<std::string> cp = {"cp", card_file, copy};
  const std::vector<std::string> recompute = {std::string(ROKUVANE_BINARY_DIR) + "/rokuvane-tool",
                                              "recompute",
                                              "--company",
                                              company.string(),
                                              "--year",
                                              year_text,
                                              "--program-dir",
                                              ROKUVANE_BINARY_DIR};
  const std::vector<std::string> apply = {self, "apply", company.string(), year_text};

  std::vector<Run> cp_runs, recompute_runs, apply_runs;
  for (int i = 0; i <= runs; ++i) {
    const Run c = RunProcess(cp);
    const Run r = RunProcess(recompute);
    const Run a = RunProcess(apply);
    if (i == 0) continue;  // warm-up
    cp_runs.push_back(c);
    recompute_runs.push_back(r);
    apply_runs.push_back(a);
  }
  std::vector<double> cp_wall;
  for (const Run& run : cp_runs) cp_wall.push_back(run.wall_ms);
  const double cp_ms = Median(cp_wall);
  std::printf("%lld cards, %lld bytes, %d runs each, medians; %u cores here\n",
              static_cast<long long>(year.cards),
              static_cast<long long>(std::filesystem::file_size(card_file)), runs,
              std::max(1u, static_cast<unsigned>(sysconf(_SC_NPROCESSORS_ONLN))));
  Print("cp CaData.rkv", cp_runs, cp_ms);
  Print("rokuvane-tool recompute", recompute_runs, cp_ms);
  Print("ApplyCompanyToCards (process)", apply_runs, cp_ms);
  return 0;
}

}  // namespace
}  // namespace rokuvane::bench

int main(int argc, char** argv) {
  using namespace rokuvane::bench;
  if (argc == 4 && std::string(argv[1]) == "apply") return Apply(argv[2], argv[3]);
  if (argc == 3 && std::string(argv[1]) == "prepare") {
    rokuvane::sample::WriteStampedCompany(argv[2], ROKUVANE_BINARY_DIR, kEmployees);
    return 0;
  }
  if (argc <= 2) return Measure(argc == 2 ? std::max(1, std::atoi(argv[1])) : 21);
  std::fputs(
      "usage: rokuvane_process_bench [RUNS]\n"
      "       rokuvane_process_bench apply COMPANY_DIR YEAR\n"
      "       rokuvane_process_bench prepare COMPANY_DIR\n",
      stderr);
  return 2;
}
