// libFuzzer target: rokuvane-tool run in-process. An input is up to four command lines and the
// files of a company folder and a program directory; the target runs the tool on them as a
// shell would, one command after the other on the same folders, with every path option pointing
// into its scratch folder.
//
// Parts: 0 the command lines, each the arguments one a line (the command first), an empty line
// between two commands; 1 CaData.rkv, 2 IdData.rkv, 3 kaisya.mas, 4 Koyo.dat, 5 gensen.dat,
// 6 Koyo0104.dat, 7 Jyugyo.mas. An empty part is a missing file. The card files lie in the year
// folder that the first --year names (2010 when none does).
//
// Besides the sanitizers, it stops on a broken promise: an exit status the tool does not have,
// an error that is not one line of its own on the error stream after any warnings of recompute
// (or an unexpected exception), a warning of another command, a tax that does not name the
// gensen.dat version that answered, output that is not printable UTF-8, JSON that does not
// parse, a tax that is not a whole number of yen; a command that changed a file it does not
// write (any file at all when it refused, but for the company's lock file that a writing command
// leaves naming itself once it took the lock), an output written onto a file the program keeps,
// a temporary file left behind, a command after which fewer good cards are in the year folder
// (a card whose own code and month say what it is), a writer after which `check` cannot read the
// year, a recompute that changed the number of cards or whose cards `show` does not read, or a
// sample that left a half-written folder.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz_support.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/company_lock.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/rate_files.h"
#include "store/record_file.h"
#include "store/upgrade.h"
#include "tool/commands.h"
#include "tool/tool_error.h"

namespace rokuvane::fuzz {
namespace {

namespace fs = std::filesystem;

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

// ---- The command lines ----

constexpr std::size_t kMaxCommands = 4;
constexpr std::size_t kMaxArguments = 24;

std::vector<std::vector<std::string>> CommandLines(const std::string& text) {
  std::vector<std::vector<std::string>> commands(1);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) {
      if (commands.size() == kMaxCommands) break;
      commands.emplace_back();
    } else if (commands.back().size() < kMaxArguments) {
      commands.back().push_back(std::move(line));
    }
  }
  std::erase_if(commands, [](const auto& args) { return args.empty(); });
  return commands;
}

struct Places {
  fs::path scratch;
  fs::path company;
  fs::path program;
  fs::path out;      // sample's --out: not there before
  fs::path outputs;  // where the files named by --csv and --pdf go
  std::string year;

  fs::path Year() const { return company / year; }
  fs::path CardFile() const { return Year() / kCardDataFileName; }
  fs::path IndexFile() const { return Year() / kCardIndexFileName; }
  // The scratch folder's name of a file, as Snapshot gives it.
  std::string Key(const fs::path& path) const { return path.lexically_relative(scratch).string(); }
};

// The files the program keeps that an output option may name: the company folder's, the year
// folder's and the program directory's.
std::optional<fs::path> KeptFile(const std::string& name, const Places& places) {
  const std::pair<const char*, fs::path> kept[] = {
      {kCompanyFileName, places.company},
      {kEmployeeFileName, places.company},
      {kRatePeriodsFileName, places.company},
      {kCompanyLockFileName, places.company},
      {"Jyugyo.095", places.company},
      {"Jyugyo.096", places.company},
      {"Jyugyo.097", places.company},
      {kCardDataFileName, places.Year()},
      {kCardIndexFileName, places.Year()},
      {kCardRemovalFileName, places.Year()},
      {"CaData.095", places.Year()},
      {"CaData.096", places.Year()},
      {"CaData.097", places.Year()},
      {kTaxTableFileName, places.program},
      {kGradedInsuranceFileName, places.program},
      {"rokuvane.ini", places.program},
  };
  for (const auto& [file, folder] : kept) {
    if (name == file) return folder / file;
  }
  return std::nullopt;
}

// The file an output option writes: a kept file of that name, so that an output over one is
// seen; the output folder itself for "." and ".."; else a file of the output folder, named in
// printable ASCII (the tool echoes the name it was given as it is). Never a path outside the
// scratch folder, nor a device.
fs::path OutputPath(const std::string& value, const Places& places) {
  if (std::optional<fs::path> kept = KeptFile(value, places)) return *kept;
  std::string name = value.substr(0, 64);
  std::replace_if(
      name.begin(), name.end(),
      [](char c) { return c == '/' || c < 0x20 || static_cast<unsigned char>(c) >= 0x7F; }, '_');
  if (name.empty() || name == "." || name == "..") return places.outputs;
  return places.outputs / name;
}

// Every value of a path option is replaced by a scratch folder's path, exactly where the tool's
// option reader would take it from. Returns the output file, when an output option names one.
std::optional<fs::path> PointPathsIntoScratch(std::vector<std::string>& args,
                                              const Places& places) {
  const std::pair<std::string_view, const fs::path*> folders[] = {
      {"company", &places.company}, {"program-dir", &places.program}, {"out", &places.out}};
  std::optional<fs::path> output;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const auto place = [&](std::string_view name, const std::string& value) -> fs::path {
      for (const auto& [folder, path] : folders) {
        if (name == folder) return *path;
      }
      output = OutputPath(value, places);
      return *output;
    };
    for (const std::string_view name : {"company", "program-dir", "out", "csv", "pdf"}) {
      const std::string option = "--" + std::string(name);
      if (args[i] == option && i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        args[i + 1] = place(name, args[i + 1]).string();
        ++i;
        break;
      }
      if (args[i].starts_with(option + "=")) {
        args[i] = option + "=" + place(name, args[i].substr(option.size() + 1)).string();
        break;
      }
    }
  }
  const bool reads_tables =
      !args.empty() && (args[0] == "tax" || args[0] == "recompute" || args[0] == "sample");
  const bool program_given = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
    return arg == "--program-dir" || arg.starts_with("--program-dir=");
  });
  // Without the option the tool reads the tables beside itself; here they are the input's.
  if (reads_tables && !program_given) {
    args.push_back("--program-dir");
    args.push_back(places.program.string());
  }
  return output;
}

// The year folder the first --year names, as the tool would read it.
std::string YearOf(const std::vector<std::vector<std::string>>& commands) {
  for (const std::vector<std::string>& args : commands) {
    for (std::size_t i = 1; i < args.size(); ++i) {
      std::string value;
      if (args[i] == "--year" && i + 1 < args.size()) value = args[i + 1];
      if (args[i].starts_with("--year=")) value = args[i].substr(7);
      if (value.size() == 4 && value.find_first_not_of("0123456789") == std::string::npos) {
        return value;
      }
    }
  }
  return "2010";
}

void PutFile(const fs::path& path, const std::string& content) {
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

// ---- What a command is ----

struct Command {
  std::string name;
  bool help = false;
  bool writer = false;      // writes the company's files under its lock
  const char* holder = "";  // how it names itself in the lock file
  bool did_work = false;
};

Command Classify(const std::vector<std::string>& args, const Run& run) {
  Command command;
  command.name = args.empty() ? "" : args[0];
  // "--help" anywhere only prints the command's help.
  command.help = Has(args, "--help") || Has(args, "-h");
  if (command.name == "recompute") command.holder = "rokuvane-tool recompute (process ";
  if (command.name == "upgrade") command.holder = "rokuvane-tool upgrade (process ";
  if (command.name == "check" && Has(args, "--repair")) {
    command.holder = "rokuvane-tool check --repair (process ";
  }
  command.writer = *command.holder != '\0' && !command.help;
  // 3 is a recompute that left out refused cards and a check that found faults (after a
  // repair: faults it does not mend); for days it is a refusal.
  const bool done_with_findings =
      run.status == 3 && (command.name == "recompute" || command.name == "check");
  command.did_work = !command.help && (run.status == kExitOk || done_with_findings);
  return command;
}

void RequireWellFormed(const Run& run, const std::vector<std::string>& args) {
  const Command command = Classify(args, run);
  const bool nothing_printed = command.name == "print" && run.status == 4;
  Require(run.status == kExitOk || run.status == kExitFailure || run.status == kExitUsage ||
              run.status == 3 || nothing_printed,
          "an exit status the tool does not have");
  // recompute warns of what it leaves out or cannot rate; recompute, show and tax say which
  // withholding rules they lacked (the scratch program directory has no built-in periods). Each
  // warning is a whole line of the tool's own; no other command warns.
  constexpr std::string_view kWarning = "rokuvane-tool: warning: ";
  const bool warns = command.name == "recompute" || command.name == "show" || command.name == "tax";
  std::string unwarned;
  for (std::string_view rest = run.err; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    const std::string_view line =
        rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
    if (warns && line.starts_with(kWarning)) {
      Require(line.ends_with('\n'), "a warning that is not a line");
    } else {
      unwarned += line;
    }
    rest.remove_prefix(line.size());
  }
  std::string_view err = unwarned;
  if (run.status == kExitOk && !command.help && command.name == "tax") {
    // tax names the rules that answered on a line of their own. The scratch program directory
    // has no folder of built-in periods, so they are a version of its gensen.dat.
    constexpr std::string_view kGensen = "gensen.dat ";
    std::string_view version = err.substr(0, err.size() - (err.ends_with('\n') ? 1 : 0));
    Require(err.ends_with('\n') && version.starts_with(kGensen), "tax without its rules' name");
    version.remove_prefix(kGensen.size());
    if (version.starts_with('-')) version.remove_prefix(1);
    Require(!version.empty() && version.find_first_not_of("0123456789") == std::string_view::npos,
            "tax names rules that are not a gensen.dat version");
  } else if (command.did_work || (command.help && run.status == kExitOk)) {
    Require(err.empty(), "an error message of a command that did its work");
  } else {
    Require(err.starts_with("rokuvane-tool: ") && !err.starts_with(kWarning) &&
                err.ends_with("\n") && std::count(err.begin(), err.end(), '\n') == 1,
            "an error that is not one line of the tool's own");
    // What the tool says of an exception it did not expect; an argument echoed in a message
    // may hold the same words anywhere else.
    Require(!err.starts_with("rokuvane-tool: unexpected error: "),
            "an unexpected exception came out of a command");
  }
  Require(IsUtf8(run.out), "output that is not UTF-8");
  // Lines end in a line feed, or in a carriage return and a line feed; nothing else below a
  // blank may reach a terminal, but the tabs and line breaks a CSV field holds as text.
  const bool csv = command.name == "details" || command.name == "days";
  for (std::size_t i = 0; i < run.out.size(); ++i) {
    const char c = run.out[i];
    const bool line_end =
        c == '\n' || (c == '\r' && i + 1 < run.out.size() && run.out[i + 1] == '\n');
    const bool csv_text = csv && (c == '\t' || c == '\r');
    Require(line_end || csv_text || static_cast<unsigned char>(c) >= 0x20,
            "a control character in the output");
  }
  if (run.status != kExitOk || command.help) return;
  if (command.name == "show" && Has(args, "--json")) {
    Require(JsonCheck(run.out).Valid(), "show --json printed text that is not JSON");
  }
  if (command.name == "tax") {
    Require(run.out.size() >= 2 && run.out.back() == '\n' &&
                run.out.find_first_not_of("0123456789") == run.out.size() - 1,
            "a tax that is not a whole number of yen");
  }
}

// ---- The year folder ----

// The cards that can say what they are: a whole record, in the layout the file is in, whose own
// employee code and month are valid. No repair or upgrade may leave fewer of them.
std::int64_t GoodCards(const fs::path& card_file) {
  std::error_code error;
  if (!fs::is_regular_file(card_file, error)) return 0;
  std::size_t record_size = kCardRecordSize;
  try {
    const UpgradeOutcome layout = InspectCardFile(card_file);
    if (layout.kind == UpgradeKind::kConverted) record_size = layout.layout->record_size;
  } catch (const UnknownFileVersion&) {
    return 0;  // no release wrote it: nothing can read its cards
  } catch (const FileError&) {
    return 0;
  }
  const std::string bytes = ReadFile(card_file);
  const auto int16_at = [&](std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  std::int64_t good = 0;
  for (std::size_t at = 0; at + record_size <= bytes.size(); at += record_size) {
    const std::int16_t code = int16_at(at);
    const std::int16_t month = int16_at(at + 2);
    if (code >= kLowestEmployeeCode && month >= 1 && month <= 12) ++good;
  }
  return good;
}

// The index rebuilt from `cards`: each whole card's own code and month.
std::string IndexOfCards(const std::string& cards) {
  std::string index;
  for (std::size_t at = 0; at + kCardRecordSize <= cards.size(); at += kCardRecordSize) {
    index += cards.substr(at, kCardIndexEntrySize);
  }
  return index;
}

using Files = std::map<std::string, std::string>;

// Stops with `what` when the two differ, naming the first file that does.
void RequireSame(const Files& before, const Files& after, const char* what) {
  if (before == after) return;
  auto b = before.begin();
  auto a = after.begin();
  while (b != before.end() && a != after.end() && *b == *a) ++b, ++a;
  const std::string name = b == before.end()  ? a->first
                           : a == after.end() ? b->first
                                              : std::min(a->first, b->first);
  std::fprintf(stderr, "changed: %s\n", name.c_str());
  Require(false, what);
}

// A file of a temporary name of the program's own that a command left (a name the user gave an
// output is the user's).
void RequireNoTemporaryFiles(const Files& before, const Files& after,
                             const std::optional<std::string>& output) {
  for (const auto& [key, content] : after) {
    if (before.contains(key) || key == output) continue;
    const std::string name = fs::path(key).filename().string();
    const std::size_t tmp = name.find(".tmp");
    if (tmp == std::string::npos || tmp == 0) continue;
    if (IsReplacementName(name, name.substr(0, tmp))) {
      std::fprintf(stderr, "left: %s\n", key.c_str());
      Require(false, "a temporary file left behind");
    }
  }
}

// ---- One command ----

void RunCommand(std::vector<std::string> args, const Places& places) {
  const std::optional<fs::path> output_path = PointPathsIntoScratch(args, places);
  const std::optional<std::string> output =
      output_path ? std::optional<std::string>(places.Key(*output_path)) : std::nullopt;
  const Files before = Snapshot(places.scratch);
  const std::int64_t good_before = GoodCards(places.CardFile());
  const Run run = RunArgs(args);
  RequireWellFormed(run, args);
  Files after = Snapshot(places.scratch);
  const Command command = Classify(args, run);
  RequireNoTemporaryFiles(before, after, output);
  Require(GoodCards(places.CardFile()) >= good_before, "a command lost good cards");

  const std::string data = places.Key(places.CardFile());
  const std::string index = places.Key(places.IndexFile());
  const std::string lock = places.Key(places.company / kCompanyLockFileName);
  Files expected = before;
  // Any command may rebuild an empty or short index from the cards before it reads them, as
  // opening the year does; nothing else of the index changes unless a writer changes it.
  if (const auto now = after.find(index); now != after.end() && after.contains(data)) {
    const auto was = before.find(index);
    const std::string old_index = was == before.end() ? std::string() : was->second;
    const std::string cards = after.at(data);
    if (old_index.size() / kCardIndexEntrySize < cards.size() / kCardRecordSize &&
        now->second == IndexOfCards(cards)) {
      expected[index] = now->second;
    }
  }

  if (command.writer && command.did_work) {
    // An index entry a writer writes is its card's own code and month, as registering a card
    // writes it: never a zero entry, nor one that sends a card to another month.
    const auto at = [](const Files& files, const std::string& key) {
      const auto found = files.find(key);
      return found == files.end() ? std::string() : found->second;
    };
    const std::string old_index = at(before, index);
    const std::string new_index = at(after, index);
    const std::string cards = at(after, data);
    for (std::size_t n = 0; n * kCardIndexEntrySize + kCardIndexEntrySize <= new_index.size();
         ++n) {
      const std::string entry = new_index.substr(n * kCardIndexEntrySize, kCardIndexEntrySize);
      const bool kept = (n + 1) * kCardIndexEntrySize <= old_index.size() &&
                        old_index.compare(n * kCardIndexEntrySize, kCardIndexEntrySize, entry) == 0;
      if (kept) continue;
      Require((n + 1) * kCardRecordSize <= cards.size() &&
                  cards.substr(n * kCardRecordSize, kCardIndexEntrySize) == entry,
              "a writer wrote an index entry that is not its card's");
    }
  }
  if (command.writer) {
    // The company's lock stays after it is released (removing it would race with the next
    // holder), naming the command; a writer takes it before it writes, so a refusal after the
    // lock leaves it too.
    if (const auto held = after.find(lock); held != after.end()) {
      const auto was = before.find(lock);
      if (was == before.end() || was->second != held->second) {
        Require(held->second.starts_with(command.holder) && held->second.ends_with(")\n"),
                "a company lock that does not name the command");
        Require(command.did_work || run.status == kExitFailure, "a lock taken by a usage error");
      }
      expected[lock] = held->second;
    }
    if (command.name == "upgrade" && after.contains(lock)) {
      // The backups come first, each put in place whole before the converted file: an upgrade
      // that then fails leaves them (and the original files as they were).
      const auto backup = [&](const std::string& key) {
        const fs::path path = places.scratch / key;
        const std::string name = path.filename().string();
        return (path.parent_path() == places.Year() && name.starts_with("CaData.09")) ||
               (path.parent_path() == places.company && name.starts_with("Jyugyo.09"));
      };
      std::erase_if(expected, [&](const auto& entry) { return backup(entry.first); });
      std::erase_if(after, [&](const auto& entry) { return backup(entry.first); });
    }
    if (command.did_work) {
      Require(after.contains(lock), "a writing command worked without the company's lock");
      // The files it writes: the card files, those an interrupted removal left, and for upgrade
      // the employee master and the backups.
      const auto writes = [&](const std::string& key) {
        const fs::path path = places.scratch / key;
        const std::string name = path.filename().string();
        if (path.parent_path() == places.Year()) {
          return name == kCardDataFileName || name == kCardIndexFileName ||
                 name == kCardRemovalFileName ||
                 (command.name == "upgrade" && name.starts_with("CaData.09"));
        }
        return command.name == "upgrade" && path.parent_path() == places.company &&
               (name == kEmployeeFileName || name.starts_with("Jyugyo.09"));
      };
      std::erase_if(expected, [&](const auto& entry) { return writes(entry.first); });
      std::erase_if(after, [&](const auto& entry) { return writes(entry.first); });
      Require(!fs::exists(places.Year() / kCardRemovalFileName),
              "a writing command left the cards as CaData.dum");
    }
  }
  if (command.did_work && output && output->starts_with(places.Key(places.outputs) + "/")) {
    // The output itself, in the output folder.
    if (const auto written = after.find(*output); written != after.end()) {
      expected[*output] = written->second;
    }
  }
  if (command.name == "sample" && command.did_work) {
    for (const char* file : {kCompanyFileName, kRatePeriodsFileName}) {
      Require(fs::is_regular_file(places.out / file), "a sample without its masters");
    }
    const std::string out = places.Key(places.out);
    std::erase_if(after, [&](const auto& entry) {
      return entry.first == out || entry.first.starts_with(out + "/");
    });
  }
  RequireSame(expected, after, "a command changed files it does not write");

  if (command.name == "recompute" && command.did_work) {
    const auto size = [](const Files& files, const std::string& key) {
      const auto found = files.find(key);
      return found == files.end() ? std::size_t{0} : found->second.size();
    };
    Require(size(Snapshot(places.scratch), data) == size(before, data),
            "recompute changed the number of cards");
    // The cards it wrote read again.
    const Run shown =
        RunArgs({"show", "--company", places.company.string(), "--year", places.year, "--json"});
    RequireWellFormed(shown, {"show", "--json"});
    Require(shown.status == kExitOk, "show refused the cards recompute wrote");
  }
  if (command.writer && command.did_work && fs::is_regular_file(places.CardFile())) {
    // What a writer leaves of a year, the data check reads, and only reads.
    const Files written = Snapshot(places.scratch);
    const std::vector<std::string> check = {"check", "--company", places.company.string(), "--year",
                                            places.year};
    const Run checked = RunArgs(check);
    RequireWellFormed(checked, check);
    if (checked.status != kExitOk && checked.status != 3) std::fputs(checked.err.c_str(), stderr);
    Require(checked.status == kExitOk || checked.status == 3,
            "check cannot read what a writing command left");
    RequireSame(written, Snapshot(places.scratch), "check changed the files");
  }
}

void RunOnce(const std::vector<std::string>& parts) {
  const std::vector<std::vector<std::string>> commands = CommandLines(parts[0]);
  const fs::path scratch = FreshScratchFolder();
  const Places places{scratch,         scratch / "company", scratch / "program",
                      scratch / "out", scratch / "outputs", YearOf(commands)};
  fs::create_directories(places.Year());
  fs::create_directories(places.program);
  fs::create_directories(places.outputs);
  PutFile(places.CardFile(), parts[1]);
  PutFile(places.IndexFile(), parts[2]);
  PutFile(places.company / kCompanyFileName, parts[3]);
  PutFile(places.company / kRatePeriodsFileName, parts[4]);
  PutFile(places.program / kTaxTableFileName, parts[5]);
  PutFile(places.program / kGradedInsuranceFileName, parts[6]);
  PutFile(places.company / kEmployeeFileName, parts[7]);
  for (const std::vector<std::string>& args : commands) RunCommand(args, places);
}

}  // namespace
}  // namespace rokuvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rokuvane::fuzz::RunOnce(rokuvane::fuzz::SplitParts(data, size, 8));
  return 0;
}
