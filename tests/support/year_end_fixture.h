#pragma once
// The company and the card of the year-end fixture (year_end_fixture_files.h writes its folder).

#include <cstdint>

#include "store/card_record.h"
#include "store/company_record.h"

namespace rokuvane::testing {

inline CompanyRecord YearEndFixtureCompany() {
  CompanyRecord company;
  company.KyuSiha = 1;
  company.GinFuriHi = 25;
  return company;
}

inline CardRecord YearEndFixtureCard(const char* name, std::int32_t base, std::int16_t column = 0) {
  CardRecord card;
  card.Nama = name;
  card.CoGen = column;
  card.KihonG = base;
  card.TeaG = {20000, 0, 0, 10000, 0};
  card.KenG = 15000;
  card.NenG = 27450;
  card.KoyoG = 1800;
  card.KouG = {3000, 0, 0, 0, 5000};
  card.GenG = 7000;
  return card;
}

}  // namespace rokuvane::testing
