#pragma once
// Runs a program of the build as a process, the way a shell script would: standard output
// captured, standard error through a file in a scratch folder, and the exit status.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace rokuvane::testing {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The command line of the program with its arguments, standard error into `err_file`.
inline std::string CommandLine(const std::filesystem::path& program,
                               const std::vector<std::string>& args,
                               const std::filesystem::path& err_file,
                               const std::string& environment) {
  std::string command = environment.empty() ? "" : environment + " ";
  command += ShellQuote(program.string());
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  return command + " 2>" + ShellQuote(err_file.string());
}

// `environment` goes before the program on the command line as it stands ("env -i HOME=...").
inline ProgramRun RunProgram(const std::filesystem::path& program,
                             const std::vector<std::string>& args,
                             const std::filesystem::path& scratch,
                             const std::string& environment = "") {
  const std::filesystem::path err_file = scratch / "stderr.txt";
  const std::string command = CommandLine(program, args, err_file, environment);
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFileBytes(err_file);
  std::error_code ignored;
  std::filesystem::remove(err_file, ignored);
  return run;
}

// The same with standard output going to `out_path` as a shell's ">" sends it (a file, or a
// device such as /dev/full); `out` stays empty.
inline ProgramRun RunProgramWithOutputTo(const std::filesystem::path& program,
                                         const std::vector<std::string>& args,
                                         const std::filesystem::path& scratch,
                                         const std::filesystem::path& out_path) {
  const std::filesystem::path err_file = scratch / "stderr.txt";
  const std::string command =
      CommandLine(program, args, err_file, "") + " >" + ShellQuote(out_path.string());
  ProgramRun run;
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFileBytes(err_file);
  std::error_code ignored;
  std::filesystem::remove(err_file, ignored);
  return run;
}

// The standard output of a shell command of this machine (pdfinfo, pdftotext), or none when it
// failed; its standard error is dropped.
inline std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  return pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

}  // namespace rokuvane::testing
