// libFuzzer target: rokuvane-tool run in-process. An input is a command line and the files of a
// company folder and a program directory; the target runs the tool on them as a shell would,
// with every path option pointing into its scratch folder.
//
// Parts: 0 the arguments, one a line (the command first), 1 CaData.rkv, 2 IdData.rkv,
// 3 kaisya.mas, 4 Koyo.dat, 5 gensen.dat, 6 Koyo0104.dat. An empty part is a missing file. The
// card files lie in the year folder that --year names (2010 when it names none).
//
// Besides the sanitizers, it stops on a broken promise: an exit status the tool does not have,
// an error that is not one line of its own on the error stream after any warnings of recompute
// (or any unexpected exception), a warning of another command, a tax that does not name the
// gensen.dat version that answered,
// output that is not printable UTF-8, JSON that does not parse, a tax that is not a whole
// number of yen, a command that changed files it does not write (or any file when it refused,
// but for the company's lock file that recompute leaves once it took the lock), a recompute that
// changed the number of cards, or a sample that left a half-written folder.

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/company_lock.h"
#include "store/rate_files.h"
#include "tool/commands.h"
#include "tool/tool_error.h"

namespace rokuvane::fuzz {
namespace {

// ---- A strict JSON reader, only to say whether the text is JSON ----

class JsonCheck {
 public:
  explicit JsonCheck(std::string_view text) : s_(text) {}
  bool Valid() {
    Blank();
    if (!Value(0)) return false;
    Blank();
    return i_ == s_.size();
  }

 private:
  bool Value(int depth) {
    if (depth > 64 || i_ >= s_.size()) return false;
    switch (s_[i_]) {
      case '{':
        return Sequence('}', depth, true);
      case '[':
        return Sequence(']', depth, false);
      case '"':
        return String();
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default:
        return Number();
    }
  }
  bool Sequence(char close, int depth, bool object) {
    ++i_;
    Blank();
    if (i_ < s_.size() && s_[i_] == close) return ++i_, true;
    for (;;) {
      Blank();
      if (object) {
        if (!String()) return false;
        Blank();
        if (i_ >= s_.size() || s_[i_] != ':') return false;
        ++i_;
        Blank();
      }
      if (!Value(depth + 1)) return false;
      Blank();
      if (i_ >= s_.size()) return false;
      if (s_[i_] == close) return ++i_, true;
      if (s_[i_] != ',') return false;
      ++i_;
    }
  }
  bool String() {
    if (i_ >= s_.size() || s_[i_] != '"') return false;
    for (++i_; i_ < s_.size(); ++i_) {
      const auto c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') return ++i_, true;
      if (c < 0x20) return false;
      if (c == '\\') {
        if (++i_ >= s_.size()) return false;
        const char e = s_[i_];
        if (e == 'u') {
          for (int k = 0; k < 4; ++k) {
            if (++i_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[i_]))) {
              return false;
            }
          }
        } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
          return false;
        }
      }
    }
    return false;
  }
  bool Word(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  bool Digits() {
    const std::size_t from = i_;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    return i_ > from;
  }
  bool Number() {
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    if (i_ < s_.size() && s_[i_] == '0') {
      ++i_;
    } else if (!Digits()) {
      return false;
    }
    if (i_ < s_.size() && s_[i_] == '.' && (++i_, !Digits())) return false;
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (!Digits()) return false;
    }
    return true;
  }
  void Blank() {
    while (i_ < s_.size() && std::string_view(" \t\r\n").find(s_[i_]) != std::string_view::npos) {
      ++i_;
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// ---- The command line ----

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size() && lines.size() < 24) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

struct Places {
  std::filesystem::path company;
  std::filesystem::path program;
  std::filesystem::path out;
};

// Every value of a path option is replaced by the scratch folder's, exactly where the tool's
// option reader would take it from.
void PointPathsIntoScratch(std::vector<std::string>& args, const Places& places) {
  const std::pair<std::string_view, const std::filesystem::path*> options[] = {
      {"company", &places.company}, {"program-dir", &places.program}, {"out", &places.out}};
  for (std::size_t i = 1; i < args.size(); ++i) {
    for (const auto& [name, place] : options) {
      const std::string option = "--" + std::string(name);
      if (args[i] == option && i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        args[++i] = place->string();
        break;
      }
      if (args[i].starts_with(option + "=")) {
        args[i] = option + "=" + place->string();
        break;
      }
    }
  }
  const bool reads_tables = !args.empty() && (args[0] == "tax" || args[0] == "recompute");
  const bool program_given = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
    return arg == "--program-dir" || arg.starts_with("--program-dir=");
  });
  // Without the option the tool reads the tables beside itself; here they are the input's.
  if (reads_tables && !program_given) {
    args.push_back("--program-dir");
    args.push_back(places.program.string());
  }
}

// The year folder --year names, as the tool would read it.
std::string YearOf(const std::vector<std::string>& args) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string value;
    if (args[i] == "--year" && i + 1 < args.size()) value = args[i + 1];
    if (args[i].starts_with("--year=")) value = args[i].substr(7);
    if (value.size() == 4 && value.find_first_not_of("0123456789") == std::string::npos) {
      return value;
    }
  }
  return "2010";
}

void PutFile(const std::filesystem::path& path, const std::string& content) {
  if (!content.empty()) WriteFile(path, content);
}

struct Run {
  int status = 0;
  std::string out;
  std::string err;
};

Run RunArgs(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  Run run;
  run.status = RunTool(args, out, err);
  run.out = std::move(out).str();
  run.err = std::move(err).str();
  return run;
}

bool Has(const std::vector<std::string>& args, std::string_view arg) {
  return std::find(args.begin(), args.end(), arg) != args.end();
}

void RequireWellFormed(const Run& run, const std::vector<std::string>& args) {
  Require(run.status == kExitOk || run.status == kExitFailure || run.status == kExitUsage ||
              run.status == kExitCardsRefused,
          "an exit status the tool does not have");
  // recompute warns of what it leaves out or cannot rate, each warning a line of the tool's own
  // before anything else; no other command warns.
  constexpr std::string_view kWarning = "rokuvane-tool: warning: ";
  std::string_view err = run.err;
  while (!args.empty() && args[0] == "recompute" && err.starts_with(kWarning)) {
    const std::size_t end = err.find('\n');
    Require(end != std::string_view::npos, "a warning that is not a line");
    err.remove_prefix(end + 1);
  }
  const bool help = Has(args, "--help") || Has(args, "-h");
  if (run.status == kExitOk && !help && !args.empty() && args[0] == "tax") {
    // tax names the rules that answered on a line of their own. The scratch program directory
    // has no folder of built-in periods, so they are a version of its gensen.dat.
    constexpr std::string_view kGensen = "gensen.dat ";
    std::string_view version = err.substr(0, err.size() - (err.ends_with('\n') ? 1 : 0));
    Require(err.ends_with('\n') && version.starts_with(kGensen), "tax without its rules' name");
    version.remove_prefix(kGensen.size());
    if (version.starts_with('-')) version.remove_prefix(1);
    Require(!version.empty() && version.find_first_not_of("0123456789") == std::string_view::npos,
            "tax names rules that are not a gensen.dat version");
  } else if (run.status == kExitOk || run.status == kExitCardsRefused) {
    Require(err.empty(), "an error message of a command that did its work");
  } else {
    Require(err.starts_with("rokuvane-tool: ") && !err.starts_with(kWarning) &&
                err.ends_with("\n") && std::count(err.begin(), err.end(), '\n') == 1,
            "an error that is not one line of the tool's own");
    Require(err.find("unexpected error") == std::string_view::npos,
            "an unexpected exception came out of a command");
  }
  Require(IsUtf8(run.out), "output that is not UTF-8");
  Require(std::all_of(run.out.begin(), run.out.end(),
                      [](char c) { return c == '\n' || static_cast<unsigned char>(c) >= 0x20; }),
          "a control character in the output");
  if (run.status != kExitOk || args.empty() || help) return;
  if (args[0] == "show" && Has(args, "--json")) {
    Require(JsonCheck(run.out).Valid(), "show --json printed text that is not JSON");
  }
  if (args[0] == "tax") {
    Require(run.out.size() >= 2 && run.out.back() == '\n' &&
                run.out.find_first_not_of("0123456789") == run.out.size() - 1,
            "a tax that is not a whole number of yen");
  }
}

void RunOnce(const std::vector<std::string>& parts) {
  const std::filesystem::path scratch = FreshScratchFolder();
  const Places places{scratch / "company", scratch / "program", scratch / "out"};
  std::vector<std::string> args = Lines(parts[0]);
  PointPathsIntoScratch(args, places);

  const std::string year = YearOf(args);
  std::filesystem::create_directories(places.company / year);
  std::filesystem::create_directories(places.program);
  PutFile(places.company / year / kCardDataFileName, parts[1]);
  PutFile(places.company / year / kCardIndexFileName, parts[2]);
  PutFile(places.company / kCompanyFileName, parts[3]);
  PutFile(places.company / kRatePeriodsFileName, parts[4]);
  PutFile(places.program / kTaxTableFileName, parts[5]);
  PutFile(places.program / kGradedInsuranceFileName, parts[6]);

  const std::map<std::string, std::string> before = Snapshot(scratch);
  const Run run = RunArgs(args);
  RequireWellFormed(run, args);
  std::map<std::string, std::string> after = Snapshot(scratch);

  const std::string command = args.empty() ? "" : args[0];
  // "--help" anywhere only prints the command's help.
  const bool help = Has(args, "--help") || Has(args, "-h");
  const bool did_work = !help && (run.status == kExitOk || run.status == kExitCardsRefused);
  if (command == "recompute" && !help) {
    // The company's lock stays after it is released (removing it would race with the next
    // holder), naming the tool; recompute takes it before it reads the rates and the cards, so
    // it may be left by a refusal too. It is the only file the tool adds there.
    const std::string lock = std::string("company/") + kCompanyLockFileName;
    if (const auto held = after.find(lock); held != after.end()) {
      Require(!before.contains(lock), "the input held a lock file");
      Require(held->second.starts_with("rokuvane-tool recompute (process ") &&
                  held->second.ends_with(")\n"),
              "a company lock that does not name the tool");
      Require(did_work || run.status == kExitFailure, "a lock taken by a usage error");
      after.erase(held);
    } else {
      Require(!did_work, "recompute wrote cards without the company's lock");
    }
  }
  if (command == "recompute" && did_work) {
    const std::string data = "company/" + year + "/" + kCardDataFileName;
    const std::string index = "company/" + year + "/" + kCardIndexFileName;
    Require(after[data].size() == before.at(data).size(), "recompute changed the number of cards");
    // The cards it wrote read again.
    const Run shown =
        RunArgs({"show", "--company", places.company.string(), "--year", year, "--json"});
    RequireWellFormed(shown, {"show", "--json"});
    Require(shown.status == kExitOk, "show refused the cards recompute wrote");
    after.erase(data);
    after.erase(index);
    std::map<std::string, std::string> rest = before;
    rest.erase(data);
    rest.erase(index);
    Require(after == rest, "recompute changed a file other than the card files");
    return;
  }
  if (command == "sample" && did_work) {
    for (const char* file : {kCompanyFileName, kRatePeriodsFileName}) {
      Require(std::filesystem::is_regular_file(places.out / file), "a sample without its masters");
    }
    std::erase_if(after, [](const auto& entry) { return entry.first.starts_with("out"); });
  }
  Require(after == before, "a command changed files it does not write");
}

}  // namespace
}  // namespace rokuvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rokuvane::fuzz::RunOnce(rokuvane::fuzz::SplitParts(data, size, 7));
  return 0;
}
