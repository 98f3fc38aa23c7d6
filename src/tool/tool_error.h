#pragma once
// How a command of the tool fails: a one-line message for standard error and the exit status.

#include <stdexcept>
#include <string>

namespace rokuvane {

// Exit statuses of rokuvane-tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;         // a missing folder, an unreadable file
inline constexpr int kExitUsage = 2;           // wrong arguments
inline constexpr int kExitCardsRefused = 3;    // recompute: some cards have a bad day line
inline constexpr int kExitNothingPrinted = 4;  // print: nothing to print; transfer: no transfer

class ToolError : public std::runtime_error {
 public:
  explicit ToolError(const std::string& message, int exit_code = kExitFailure)
      : std::runtime_error(message), exit_code_(exit_code) {}
  int exit_code() const { return exit_code_; }

 private:
  int exit_code_;
};

// Wrong arguments: the message is followed by a hint at the command's --help.
class UsageError : public ToolError {
 public:
  explicit UsageError(const std::string& message) : ToolError(message, kExitUsage) {}
};

}  // namespace rokuvane
