#include "forms/installation_check.h"

#include <unistd.h>

#include <exception>
#include <system_error>

#include "payroll_files/withholding_sources.h"
#include "store/published_insurance.h"
#include "store/rate_files.h"
#include "store/social_insurance_rules.h"

namespace rokuvane {
namespace {

class Report {
 public:
  void Note(const std::string& line) { report_.lines.push_back(line); }
  void Fail(const std::string& line) {
    report_.ok = false;
    report_.lines.push_back("error: " + line);
  }
  InstallationReport Take() { return std::move(report_); }

 private:
  InstallationReport report_;
};

void CheckWithholding(const std::filesystem::path& program_dir, Report& report) {
  try {
    const WithholdingSources sources = ReadWithholdingSources(program_dir);
    if (sources.tax_tables.empty()) {
      report.Fail(std::string(kTaxTableFileName) + " holds no tax table");
    } else {
      report.Note(std::string(kTaxTableFileName) + ": " +
                  std::to_string(sources.tax_tables.size()) + " tax tables");
    }
    if (sources.periods.empty()) {
      report.Fail("no withholding rule data in " + (program_dir / kWithholdingFolderName).string());
    } else {
      report.Note("withholding rules: " + std::to_string(sources.periods.size()) + " periods, " +
                  sources.periods.front().label + " to " + sources.periods.back().label);
    }
  } catch (const std::exception& error) {
    report.Fail(error.what());
  }
}

void CheckGradedInsurance(const std::filesystem::path& program_dir, Report& report) {
  try {
    const auto lines = ReadGradedInsurance(program_dir / kGradedInsuranceFileName);
    if (lines.empty()) {
      report.Fail(std::string(kGradedInsuranceFileName) + " holds no lines");
    } else {
      report.Note(std::string(kGradedInsuranceFileName) + ": " + std::to_string(lines.size()) +
                  " lines");
    }
  } catch (const std::exception& error) {
    report.Fail(error.what());
  }
}

void CheckPublishedInsurance(const std::filesystem::path& program_dir, Report& report) {
  try {
    const PublishedInsurance published = ReadPublishedInsuranceOf(program_dir);
    if (published.periods.empty()) {
      report.Fail("no employment-insurance rate data in " +
                  (program_dir / kEmploymentInsuranceFolderName).string());
    } else {
      report.Note("employment-insurance rates: " + std::to_string(published.periods.size()) +
                  " periods, " + published.periods.front().label + " to " +
                  published.periods.back().label + ", known through " +
                  IsoDateText(*published.known_through));
    }
  } catch (const std::exception& error) {
    report.Fail(error.what());
  }
}

void CheckSocialInsurance(const std::filesystem::path& program_dir, Report& report) {
  try {
    const SocialInsuranceRules rules = ReadSocialInsuranceRulesOf(program_dir);
    if (rules.health.empty() || rules.pension.empty() || rules.grades.empty() || !rules.ages ||
        !rules.base_days) {
      report.Fail("no complete social-insurance rule data in " +
                  (program_dir / kSocialInsuranceFolderName).string());
      return;
    }
    report.Note("social-insurance rules: health from " + YearMonthText(rules.health.front().from) +
                " to " + YearMonthText(rules.health.back().from) + ", known through " +
                YearMonthText(*rules.health_known_through) + "; pension and 支援金 to " +
                YearMonthText(rules.pension.back().from) + ", known through " +
                YearMonthText(*rules.pension_known_through) + "; grades from " +
                YearMonthText(rules.grades.back().from));
  } catch (const std::exception& error) {
    report.Fail(error.what());
  }
}

}  // namespace

InstallationReport CheckInstallation(const ProgramLayout& layout,
                                     const std::filesystem::path& help_collection) {
  Report report;
  const bool per_user = layout.kind == ProgramDirectoryKind::kPerUser;
  report.Note("program directory: " + layout.program_dir.string() +
              (per_user ? " (per user)" : " (beside the program)"));
  report.Note("shipped data: " + layout.shipped_dir.string());
  std::error_code ignored;
  if (!std::filesystem::is_directory(layout.program_dir, ignored)) {
    report.Fail("the program directory is missing");
    return report.Take();
  }
  if (access(layout.program_dir.c_str(), W_OK | X_OK) != 0) {
    report.Fail("the program directory cannot be written");
  }
  CheckWithholding(layout.program_dir, report);
  CheckGradedInsurance(layout.program_dir, report);
  CheckPublishedInsurance(layout.program_dir, report);
  CheckSocialInsurance(layout.program_dir, report);
  if (std::filesystem::is_regular_file(help_collection, ignored)) {
    report.Note("help: " + help_collection.string());
  } else {
    report.Note("help: not installed (" + help_collection.string() + ")");
  }
  return report.Take();
}

}  // namespace rokuvane
