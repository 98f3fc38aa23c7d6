// sample: a small sample company folder to try the program and the other commands on.

#include <random>
#include <string>
#include <system_error>

#include "sample/sample_company.h"
#include "tool/commands.h"
#include "tool/options.h"
#include "tool/tool_error.h"

namespace rokuvane {
namespace {

constexpr char kHelp[] =
    "usage: rokuvane-tool sample --out DIR [--year YYYY]\n"
    "\n"
    "Writes a sample company folder DIR: the company master kaisya.mas, the rate periods\n"
    "Koyo.dat (the published employment-insurance shares, 5.5 per 1000 from April 2025), the\n"
    "employee master Jyugyo.mas (fixed, daily and hourly pay, a night shift, a part-timer and\n"
    "an inactive employee) and the stamped, not yet computed cards of April in\n"
    "the year folder DIR/YYYY (default 2010). DIR must not exist yet or be an empty folder;\n"
    "nothing is overwritten. Run \"recompute\" on it, then \"show\".\n";

constexpr OptionRule kSpecs[] = {{"out"}, {"year"}};

bool IsEmptyFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error) && std::filesystem::is_empty(path, error) &&
         !error;
}

// A fresh folder beside `target`, so that the finished sample can be renamed into place.
std::filesystem::path StagingFolder(const std::filesystem::path& target) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate =
        target.parent_path() /
        ("." + target.filename().string() + ".sample-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) return candidate;
  }
  throw ToolError("cannot make a folder beside " + target.string());
}

}  // namespace

int RunSample(std::span<const std::string> args, std::ostream& out) {
  Options options = Options::Parse(args, kSpecs);
  if (options.help()) {
    out << kHelp;
    return kExitOk;
  }
  std::filesystem::path target =
      std::filesystem::absolute(options.RequiredPath("out")).lexically_normal();
  if (!target.has_filename()) target = target.parent_path();  // "DIR/" names DIR
  int year = sample::kDefaultSampleYear;
  if (auto text = options.Value("year")) year = ParseYear(*text, "year");

  std::error_code error;
  const bool exists = std::filesystem::exists(std::filesystem::symlink_status(target, error));
  if (exists && !IsEmptyFolder(target)) {
    throw ToolError(target.string() +
                    " already exists and is not an empty folder; not overwritten");
  }
  if (!std::filesystem::is_directory(target.parent_path(), error)) {
    throw ToolError("folder not found: " + target.parent_path().string());
  }

  // Built aside and renamed into place, so that a failure leaves no half-written company.
  const std::filesystem::path staging = StagingFolder(target);
  try {
    sample::WriteSampleCompany(staging, year);
    std::filesystem::rename(staging, target);
  } catch (...) {
    std::filesystem::remove_all(staging, error);
    throw;
  }
  out << "サンプルの会社フォルダーを作成しました: " << target.string() << " (" << year << "年"
      << sample::kSampleMonth << "月分のカード)\n";
  return kExitOk;
}

}  // namespace rokuvane
