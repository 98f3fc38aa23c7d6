#pragma once
// A program directory for a test: the shipped tables and rule files of the build folder.

#include <filesystem>

#include "payroll/current_law.h"
#include "store/rate_files.h"
#include "store/tax_table_record.h"

namespace rokuvane::testing {

inline void CopyShippedProgramFiles(const std::filesystem::path& folder) {
  const std::filesystem::path build = ROKUVANE_BINARY_DIR;
  std::filesystem::create_directories(folder);
  for (const char* table : {kTaxTableFileName, kGradedInsuranceFileName}) {
    std::filesystem::copy_file(build / table, folder / table);
  }
  std::filesystem::copy(build / kWithholdingFolderName, folder / kWithholdingFolderName,
                        std::filesystem::copy_options::recursive);
}

}  // namespace rokuvane::testing
