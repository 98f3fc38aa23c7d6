#include "payroll_files/year_end_declarations_files.h"

#include "store/folders.h"
#include "store/profile_text.h"

namespace rokuvane {

std::string YearEndDeclarationsFileName(int year) {
  return "Nencho" + std::to_string(year) + ".ini";
}

std::filesystem::path YearEndDeclarationsPath(std::string_view company_path, int year) {
  return InCompanyFolder(company_path, YearEndDeclarationsFileName(year));
}

YearEndDeclarations ReadYearEndDeclarations(const std::filesystem::path& path) {
  return YearEndDeclarations(ProfileText::Read(path));
}

void WriteYearEndDeclarations(const std::filesystem::path& path,
                              const YearEndDeclarations& declarations) {
  declarations.text().Write(path);
}

}  // namespace rokuvane
