// libFuzzer target: the data folders. An input is the names and texts the operator gives the
// folder rules: a folder name, the parent of a company folder, a year, a settings value, the
// answers to the first-run question and a settings file. The target checks the names, builds
// the paths and makes the folders, all inside its scratch folder.
//
// Parts: 0 a folder name, 1 a parent path (also taken as a program directory), 2 a year text,
// 3 a path for the settings file, 4 names and answers (one a line), 5 the settings file of the
// first-run question.
//
// Before a name reaches anything that makes a folder, the target requires it to name exactly
// one folder inside the scratch folder, so that a fault in a name check stops the run instead
// of touching anything outside. Besides the sanitizers, it stops on a broken promise: a bare
// name that is not one folder, a year outside 1996..9999, a company path that does not split
// back into its parts, a path said to fit the settings file that does not read back whole from
// it, a company path refused for another reason than its rules give or whose stored value does
// not name it again, a year or company folder made in the wrong place or reported wrongly, a
// folder list that is not the folders in order, or a first-run answer that is not the first
// good one.

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "forms/company_folder_question.h"
#include "forms/folder_messages.h"
#include "fuzz_support.h"
#include "store/file_error.h"
#include "store/folders.h"
#include "store/profile.h"
#include "store/settings.h"
#include "store/sjis.h"

namespace rokuvane::fuzz {
namespace {

std::vector<std::string> Lines(const std::string& text, std::size_t limit) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size() && lines.size() < limit) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A bare name must make exactly one folder inside any other; checked before it is used.
void RequireOneFolder(const std::string& name) {
  Require(!name.empty() && name != "." && name != ".." &&
              name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos,
          "a bare folder name that is not one folder");
  Require(std::all_of(name.begin(), name.end(),
                      [](char c) {
                        const auto byte = static_cast<unsigned char>(c);
                        return byte >= 0x20 && byte != 0x7F;
                      }),
          "a bare folder name with a control character");
  Require(CanEncodeSjis(name), "a bare folder name the settings file cannot hold");
  const std::filesystem::path inside = std::filesystem::path("parent") / name;
  Require(inside.lexically_normal().parent_path() == "parent", "a bare name leaves its folder");
}

bool IsBare(const std::string& name) {
  const bool bare = IsBareFolderName(name);
  if (bare) RequireOneFolder(name);
  return bare;
}

// A path the settings file holds must come back exactly.
void RequireReadsBackWhole(const std::filesystem::path& folder, const std::string& path) {
  const std::filesystem::path ini = folder / "fits.ini";
  Require(WriteIniString(ini, kMainSection, kPathKey, path), "a fitting path was not stored");
  Require(ReadIniString(ini, kMainSection, kPathKey, "") == path,
          "a path said to fit the settings file does not read back whole");
  std::filesystem::remove(ini);
}

// A "Main"/"path" value for `company_path` (absolute, ending in "/") reads back whole and names
// the same folder again.
void RequireStoredValue(const std::filesystem::path& folder,
                        const std::filesystem::path& program_dir, const std::string& company_path,
                        const std::string& value) {
  RequireReadsBackWhole(folder, value);
  Require(value == company_path || (!value.starts_with('/') && FitsSettingsValue(value)),
          "a stored value that is neither the path nor a relative one");
  Require(CompanyPathFromValue(program_dir, value) == company_path,
          "a stored company path names another folder");
}

// The company folder change and the first-run question in `program_dir`: the path is taken
// exactly when a bare name's folder can be stored, whole or relative to the program directory;
// a name no place could store is the name's fault, any other refusal the place's.
void CheckPath(const std::filesystem::path& folder, const std::filesystem::path& program_dir,
               const std::string& parent, const std::string& name) {
  const std::string joined = parent + name + "/";
  const CompanyPathCheck check = CheckCompanyPath(program_dir, parent, name);
  const bool bare = IsBare(name);
  const std::optional<std::string> value =
      bare ? CompanyPathValue(program_dir, joined) : std::nullopt;
  // A folder the program keeps, or one that holds something else, is refused for what it
  // holds, whatever its name and place.
  const bool refused_for_use = check.refusal == CompanyPathRefusal::kProgramFolder ||
                               check.refusal == CompanyPathRefusal::kNotACompany;
  if (refused_for_use) {
    Require(value.has_value() && !check.company_path,
            "a folder refused for what it holds although its name or place would not do");
    Require(
        (check.refusal == CompanyPathRefusal::kProgramFolder) == (check.use == FolderUse::kProgram),
        "a folder refused for another use than its own");
  } else {
    Require(check.company_path.has_value() == value.has_value(),
            "a company folder change refused or taken against its rules");
  }
  Require(!bare || !FitsSettingsValue(joined) || value == joined,
          "a path that fits the settings file is not stored whole");
  if (check.company_path) {
    Require(check.refusal == CompanyPathRefusal::kNone, "a taken path with a refusal");
    Require(*check.company_path == joined,
            "a changed company path that is not parent, name and slash");
    if (parent.empty() || parent.back() == '/') {
      const CompanyPathParts back = SplitCompanyPath(*check.company_path);
      Require(back.parent == parent && back.name == name, "a changed path splits otherwise");
    }
    if (joined.starts_with('/')) RequireStoredValue(folder, program_dir, joined, *value);
  } else if (!refused_for_use) {
    const bool name_fault = !bare || !FitsSettingsValue(name + "/");
    Require(check.refusal == (name_fault ? CompanyPathRefusal::kInvalidName
                                         : CompanyPathRefusal::kUnstorablePlace),
            "a company path refused for the wrong reason");
  }
  // The forms give the same choice with the refusal's text.
  const CompanyPathChoice choice = ChangedCompanyPath(program_dir, parent, name);
  Require(choice.company_path == check.company_path, "the forms choose another company path");
  const std::string expected = check.refusal == CompanyPathRefusal::kNone ? ""
                               : check.refusal == CompanyPathRefusal::kInvalidName
                                   ? kInvalidFolderNameMessage
                               : check.refusal == CompanyPathRefusal::kUnstorablePlace
                                   ? kUnstorableFolderPlaceMessage
                                   : CompanyPathRefusalMessage(check.refusal, name);
  Require(choice.refusal == expected, "a company path refused with the wrong message");
}

void Names(const std::vector<std::string>& parts, const std::filesystem::path& folder) {
  const std::string& name = parts[0];
  const std::string& parent = parts[1];
  IsBare(name);

  const CompanyPathParts split = SplitCompanyPath(parent + name);
  Require(split.name.find('/') == std::string::npos, "a folder name with a slash");
  Require(split.parent.empty() || split.parent.back() == '/', "a parent without its slash");
  std::string whole = parent + name;
  if (!whole.empty() && whole.back() == '/') whole.pop_back();
  Require(split.parent + split.name == whole, "a company path that does not split back");

  // A program directory elsewhere, and the parent itself as the program directory, where a path
  // too long for the settings file is stored relative to it.
  std::string program_dir = parent;
  while (program_dir.size() > 1 && program_dir.back() == '/') program_dir.pop_back();
  CheckPath(folder, folder / "program", parent, name);
  CheckPath(folder, program_dir, parent, name);

  if (FitsSettingsValue(parts[3])) RequireReadsBackWhole(folder, parts[3]);
  const std::string& path = parts[3];
  if (path.starts_with('/') && path.ends_with('/')) {
    for (const std::filesystem::path& program :
         {folder / "program", std::filesystem::path(program_dir)}) {
      if (const std::optional<std::string> value = CompanyPathValue(program, path)) {
        RequireStoredValue(folder, program, path, *value);
      } else {
        Require(!FitsSettingsValue(path), "a path that fits the settings file was not stored");
      }
    }
  }
}

void Years(const std::string& text, const std::filesystem::path& folder) {
  const std::optional<std::string> year = ChooseYear(text);
  if (year) {
    Require(year->size() == 4 && year->find_first_not_of("0123456789") == std::string::npos,
            "a chosen year that is not four digits");
    const int value = std::stoi(*year);
    Require(value >= kFirstDataYear && value <= kLastDataYear, "a chosen year out of range");
    Require(ChooseYear(*year) == year, "a chosen year chooses another");
  }

  const std::filesystem::path company = folder / "company";
  std::filesystem::create_directory(company);
  const std::string company_path = company.string() + "/";
  const bool four_digits =
      text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos;
  int messages = 0;
  const AnnounceMissingFolder count = [&](const MissingFolder& missing) {
    Require(missing.path == company_path + text, "a wrong missing folder announced");
    ++messages;
  };
  if (!four_digits) {
    try {
      EnsureYearFolder(company_path, text, count);
      Require(false, "a year folder made from a text that is not four digits");
    } catch (const std::invalid_argument&) {
    }
    Require(messages == 0, "a refused year was reported missing");
    return;
  }
  RequireInsideScratch(company / text);
  const std::filesystem::path made = EnsureYearFolder(company_path, text, count);
  Require(made == company / text && std::filesystem::is_directory(made) && messages == 1,
          "a missing year folder not made where it belongs, or not reported once");
  EnsureYearFolder(company_path, text, count);
  Require(messages == 1, "an existing year folder reported missing");
}

void Folders(const std::vector<std::string>& parts, const std::filesystem::path& folder) {
  const std::filesystem::path parent = folder / "list";
  std::filesystem::create_directory(parent);
  std::vector<std::string> made;
  for (const std::string& name : Lines(parts[4], 8)) {
    if (!IsBare(name)) continue;
    // A company folder as start-up makes it: after the message, only the last level.
    const std::string company_path = (parent / name).string() + "/";
    RequireInsideScratch(parent / name);
    // The target's own looks never throw: a name the file system refuses (one too long) is the
    // code's to refuse, not the target's to trip on.
    std::error_code ignored;
    const bool existed = std::filesystem::exists(parent / name, ignored);
    int messages = 0;
    const ShowMessage show = [&](const std::string& message) {
      Require(message == MissingFolderMessage(company_path), "a wrong missing-folder message");
      ++messages;
    };
    try {
      EnsureCompanyFolder(folder / "program", company_path, show);
    } catch (const FileError&) {
      continue;  // a name the file system refuses, such as one too long
    }
    Require(std::filesystem::is_directory(parent / name, ignored) && messages == (existed ? 0 : 1),
            "a company folder not made, or not reported once");
    if (!existed) made.push_back(name);
  }
  // A file among the folders is not listed.
  WriteFile(folder / "list" / "file.txt", "");
  std::vector<std::string> listed = ListSubfolders(parent);
  std::vector<std::string> expected = made;
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> sorted_listed = listed;
  std::sort(sorted_listed.begin(), sorted_listed.end());
  Require(sorted_listed == expected, "the listed folders are not those made");
  const auto fold = [](std::string s) {
    for (char& c : s) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return s;
  };
  for (std::size_t i = 1; i < listed.size(); ++i) {
    Require(fold(listed[i - 1]) <= fold(listed[i]), "folders not listed in order");
  }
  Require(ListSubfolders(folder / "missing").empty(), "a missing folder lists folders");
}

void FirstRun(const std::vector<std::string>& parts, const std::filesystem::path& folder) {
  const std::filesystem::path program = folder / "program";
  std::filesystem::create_directory(program);
  const std::filesystem::path settings = program / "rokuvane.ini";
  if (!parts[5].empty()) WriteFile(settings, parts[5]);
  const std::string stored = ReadIniString(settings, kMainSection, kPathKey, "");
  const std::string program_parent = program.string() + "/";

  const std::vector<std::string> answers = Lines(parts[4], 8);
  std::size_t asked = 0;
  bool ran_out = false;
  const AskText ask = [&](const std::string& prompt) -> std::string {
    Require(prompt == kAskCompanyFolderPrompt, "a wrong first-run question");
    Require(!ran_out, "asked again after an empty answer");
    if (asked == answers.size()) {
      ran_out = true;
      return "";
    }
    const std::string& answer = answers[asked++];
    if (IsBare(answer)) RequireInsideScratch(program / answer);
    return answer;
  };
  int refusals = 0;
  const ShowMessage show = [&](const std::string& message) {
    Require(asked >= 1, "a refusal before any answer");
    // The refusal of the company path's rules; a name they take is refused only when its folder
    // cannot be made.
    const CompanyPathRefusal refusal =
        CheckCompanyPath(program, program_parent, answers[asked - 1]).refusal;
    Require(message == (refusal == CompanyPathRefusal::kNone
                            ? kInvalidFolderNameMessage
                            : CompanyPathRefusalMessage(refusal, answers[asked - 1])),
            "a wrong refusal of a folder name");
    ++refusals;
  };
  const CompanyFolderAnswer answer = AskCompanyFolder(program, settings, ask, show);
  if (!stored.empty()) {
    // A relative value names a folder in the program directory.
    std::string expected = stored.starts_with('/') ? stored : program_parent + stored;
    if (!expected.ends_with('/')) expected += '/';
    Require(asked == 0 && !answer.end_program && answer.company_path == expected,
            "a stored company folder was asked for again, or read as another");
    return;
  }
  if (answer.end_program) {
    // Every answer before the empty one was refused with one message.
    const bool ended_by_answer = !ran_out;
    Require(!ended_by_answer || answers[asked - 1].empty(),
            "the question ended before an empty answer");
    Require(refusals == static_cast<int>(asked) - (ended_by_answer ? 1 : 0),
            "an answer refused without a message, or twice");
    Require(!std::filesystem::exists(settings), "a cancelled first run kept the settings file");
    return;
  }
  Require(asked >= 1 && refusals == static_cast<int>(asked) - 1,
          "not the first good answer, or a refusal without its message");
  const std::string& name = answers[asked - 1];
  Require(answer.company_path == program_parent + name + "/",
          "the company folder is not the answer inside the program directory");
  std::error_code ignored;
  Require(std::filesystem::is_directory(program / name, ignored),
          "the company folder was not made");
  // Stored whole, or relative to the program directory when the whole path does not fit.
  const std::string value = ReadIniString(settings, kMainSection, kPathKey, "");
  Require(value == (FitsSettingsValue(answer.company_path) ? answer.company_path : name + "/"),
          "the settings file does not hold the company folder");
  Require(ReadCompanyPath(settings, program) == answer.company_path,
          "the settings file names another company folder");
  Require(ReadIniString(settings, kMainSection, kVersionKey, "") == ProgramVersion,
          "the settings file does not hold the version");
}

void Run(const std::vector<std::string>& parts) {
  const std::filesystem::path folder = FreshScratchFolder();
  Names(parts, folder);
  Years(parts[2], folder);
  Folders(parts, folder);
  FirstRun(parts, FreshScratchFolder());
}

}  // namespace
}  // namespace rokuvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rokuvane::fuzz::Run(rokuvane::fuzz::SplitParts(data, size, 6));
  return 0;
}
