#pragma once
// Runs a program of the build as a process, the way a shell script would: standard output
// captured, standard error through a file in a scratch folder, and the exit status.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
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

// `environment` goes before the program on the command line as it stands ("env -i HOME=...").
inline ProgramRun RunProgram(const std::filesystem::path& program,
                             const std::vector<std::string>& args,
                             const std::filesystem::path& scratch,
                             const std::string& environment = "") {
  std::string command = environment.empty() ? "" : environment + " ";
  command += ShellQuote(program.string());
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  const std::filesystem::path err_file = scratch / "stderr.txt";
  command += " 2>" + ShellQuote(err_file.string());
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

}  // namespace rokuvane::testing
