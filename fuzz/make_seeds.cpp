// Writes the seed corpus of the pay fuzz target: well-formed inputs from the stamped sample
// records, varied over the settings the computation branches on.
//
// Usage: rokuvane_fuzz_seeds <corpus folder> <program folder with gensen.dat and Koyo0104.dat>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "pay_input.h"
#include "payroll/monthly.h"
#include "sample/stamped_cards.h"
#include "store/card_files.h"
#include "store/rate_files.h"

namespace rokuvane::fuzz {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Seed {
  const char* name;
  EmployeeRecord employee;
  CompanyRecord company;
  int month;
  int year;
  bool stamped;
};

std::vector<Seed> Seeds() {
  using sample::DailyWageEmployee;
  using sample::HourlyEmployee;
  using sample::StampedCompany;
  std::vector<Seed> seeds;
  seeds.push_back({"hourly", HourlyEmployee(1), StampedCompany(), 4, 2024, true});
  seeds.push_back({"daily", DailyWageEmployee(2), StampedCompany(), 5, 2024, true});
  seeds.push_back(
      {"hourly-2002-graded-insurance", HourlyEmployee(3), StampedCompany(), 6, 2002, true});

  Seed fixed{"fixed", HourlyEmployee(4), StampedCompany(), 2, 2024, true};
  fixed.employee.ku = kPayFixed;
  fixed.employee.Kyu[0] = 200000;
  seeds.push_back(fixed);

  Seed closing{"closing-20-rounding-5", HourlyEmployee(5), StampedCompany(), 3, 2023, true};
  closing.company.Sime = 20;
  closing.company.KuriFS = 1;
  closing.company.KuriFE = 5;
  closing.company.KijyuF = 20;
  closing.company.Com_Hasu = 2;
  closing.employee.Dan = 15;
  seeds.push_back(closing);

  Seed december{"december-next-month-pay", HourlyEmployee(6), StampedCompany(), 12, 2024, true};
  december.company.KyuSiha = 1;
  december.company.Gen12 = 1;
  december.company.GinFuriHi = 31;
  december.employee.ZanWariOP = 1;
  december.employee.CoGen = 1;
  seeds.push_back(december);

  Seed clock{"overtime-by-clock-gasoline", DailyWageEmployee(7), StampedCompany(), 9, 2024, true};
  clock.employee.ZanWariOP = 2;
  clock.employee.Op = 1;
  clock.employee.TuKM = 12.5f;
  clock.company.Gaso = 14.0f;
  clock.company.CoGenHyou = 1;
  seeds.push_back(clock);

  seeds.push_back({"empty-card", HourlyEmployee(8), StampedCompany(), 1, 2024, false});
  return seeds;
}

}  // namespace
}  // namespace rokuvane::fuzz

int main(int argc, char** argv) {
  using namespace rokuvane;
  using namespace rokuvane::fuzz;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <corpus folder> <program folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path corpus = argv[1];
  const std::filesystem::path program = argv[2];
  std::filesystem::create_directories(corpus);
  const std::string graded = ReadText(program / kGradedInsuranceFileName);
  const TaxTableRecord table = FindTaxTable(program / kTaxTableFileName, 202401);

  for (const Seed& seed : Seeds()) {
    PayInput input;
    const auto month = static_cast<std::int16_t>(seed.month);
    CardRecord card = seed.stamped
                          ? sample::StampedCard(seed.employee, 1, seed.company, month, seed.year)
                          : CreateCard(seed.employee, 1, seed.company, month, seed.year);
    input.card = EncodeCardRecord(card);
    input.employee = EncodeEmployee(seed.employee);
    input.company = EncodeCompany(seed.company);
    input.tax_table = EncodeTaxTable(table);
    input.month = seed.month;
    input.data_year = seed.year;
    input.tax_amount = 150000 + 1000 * seed.month;
    input.dependents = static_cast<std::int16_t>(seed.month % 3);
    const std::vector<RatePeriod> periods = DefaultRatePeriods();
    input.first_period = periods[0];
    input.second_period = periods[1];
    input.graded_text = graded;
    const Bytes bytes = EncodePayInput(input);
    std::ofstream out(corpus / seed.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (corpus / seed.name).c_str());
      return 1;
    }
  }
  return 0;
}
