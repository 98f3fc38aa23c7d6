#include "sample/sample_year_end.h"

#include <cstdint>
#include <string>

#include "payroll/year_end_declarations.h"
#include "payroll_files/year_end_declarations_files.h"
#include "store/employee_details.h"

namespace rokuvane::sample {
namespace {

struct SampleDetail {
  std::int16_t code;
  const char* kana;
  int age;  // on 31 December of the year
  int month;
  int day;
  const char* address;
  const char* municipality;
};

// Born in the year so that the employee is `age` on 31 December of `year`.
CalendarDate BornAged(int year, int age, int month, int day) { return {year - age, month, day}; }

constexpr SampleDetail kDetails[] = {
    {1, "ﾔﾏﾀﾞ ﾀﾛｳ", 45, 4, 12, "愛知県名古屋市中区栄三丁目１５番３３号", "名古屋市中区"},
    {2, "ｻﾄｳ ﾊﾅｺ", 38, 9, 3, "愛知県名古屋市千種区今池一丁目２番３号", "名古屋市千種区"},
    {3, "ｽｽﾞｷ ｲﾁﾛｳ", 29, 1, 20, "愛知県春日井市鳥居松町５丁目４４番地", "春日井市"},
    {4, "ﾀｶﾊｼ ｹﾝ", 33, 6, 30, "愛知県名古屋市北区清水四丁目１７番１号", "名古屋市北区"},
    {5, "ﾀﾅｶ ﾐｻｷ", 20, 11, 8, "愛知県名古屋市昭和区八事本町１０１番地の２", "名古屋市昭和区"},
    {6, "ｲﾄｳ ﾏｺﾄ", 61, 2, 14, "愛知県豊田市西町三丁目６０番地", "豊田市"},
};

EmployeeDeclaration Yamada(int year) {
  // Fu 2: the spouse and a child of 18; the younger child, under 16, counts for no deduction.
  EmployeeDeclaration d;
  d.dependants_form_filed = true;
  d.spouse =
      DeclaredSpouse{"山田 花江", "ﾔﾏﾀﾞ ﾊﾅｴ", {BornAged(year, 43, 7, 14), 0, Disability::kNone}};
  d.dependants = {
      {"山田 一郎", "ﾔﾏﾀﾞ ｲﾁﾛｳ", {BornAged(year, 18, 5, 20), 0, true, Disability::kNone, false}},
      {"山田 桜", "ﾔﾏﾀﾞ ｻｸﾗ", {BornAged(year, 11, 9, 1), 0, true, Disability::kNone, false}},
  };
  d.life.new_general = 96000;
  d.life.new_pension = 120000;
  d.earthquake = 18500;
  return d;
}

EmployeeDeclaration Sato(int year) {
  // Fu 1: her mother of 73, living with her.
  EmployeeDeclaration d;
  d.dependants_form_filed = true;
  d.dependants = {
      {"佐藤 和子", "ｻﾄｳ ｶｽﾞｺ", {BornAged(year, 73, 3, 3), 0, true, Disability::kNone, true}}};
  d.life.care_medical = 36000;
  return d;
}

EmployeeDeclaration Suzuki() {
  // No social insurance on his cards: the national pension he pays himself.
  EmployeeDeclaration d;
  d.dependants_form_filed = true;
  d.social_insurance_declared = 12 * 17510;
  return d;
}

EmployeeDeclaration Tanaka() {
  // A student working part-time.
  EmployeeDeclaration d;
  d.dependants_form_filed = true;
  d.self.working_student = true;
  return d;
}

}  // namespace

void WriteSampleYearEnd(const std::filesystem::path& company_folder, int first_year,
                        int last_year) {
  EmployeeDetails details;
  for (const SampleDetail& s : kDetails) {
    EmployeeDetail detail;
    detail.kana = s.kana;
    detail.born = BornAged(first_year, s.age, s.month, s.day);
    detail.address = s.address;
    if (s.code == 6) detail.left = CalendarDate{first_year - 1, 3, 31};
    SetDetail(details, s.code, detail);
    for (int year = first_year; year <= last_year; ++year) {
      SetMunicipalityOn(details, s.code, year + 1, s.municipality);
    }
  }
  details.Write(company_folder / kEmployeeDetailsFileName);

  // The same people every year: the dependants' birth dates are those of the first year.
  YearEndDeclarations declarations;
  declarations.Set(1, Yamada(first_year));
  declarations.Set(2, Sato(first_year));
  declarations.Set(3, Suzuki());
  declarations.Set(5, Tanaka());
  for (int year = first_year; year <= last_year; ++year) {
    WriteYearEndDeclarations(company_folder / YearEndDeclarationsFileName(year), declarations);
  }
}

}  // namespace rokuvane::sample
