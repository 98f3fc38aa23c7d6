#pragma once
// The program's parts that are loaded when first used: the help window (Qt Help, SQLite) and the
// print windows with the Qt printer (Qt Print Support, CUPS). The main program links neither, so
// that its start maps only what the first window needs. Each part is a module file beside the
// executable (the build folder) or in lib/rokuvane beside its bin folder (an installation), and
// hands out one object through an entry function whose name carries the interface's version, so
// that a module of another build is refused instead of called.

#include <filesystem>
#include <string>

namespace rokuvane {

// The module files and their entry functions.
inline constexpr char kHelpModuleFile[] = "rokuvane-help.so";
inline constexpr char kHelpModuleEntry[] = "rokuvane_help_pages_v1";
inline constexpr char kPrintModuleFile[] = "rokuvane-print-windows.so";
inline constexpr char kPrintModuleEntry[] = "rokuvane_print_windows_v1";

// Where the module `file_name` of this executable is: beside it when it is there, else in the
// installation's module folder. Only these two places are looked in, never a search path.
std::filesystem::path ModulePath(const std::filesystem::path& executable,
                                 const std::string& file_name);

// The object the module's entry function returns, the module loaded on the first call and kept
// for the rest of the run. Throws FileError (53, naming the module file) when the module is not
// there or cannot be loaded, or has no such entry.
void* LoadModuleObject(const char* file_name, const char* entry);

}  // namespace rokuvane
