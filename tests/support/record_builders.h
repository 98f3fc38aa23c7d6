#pragma once
// Master records the tests start from; a test sets on top what its case is about.

#include "store/company_record.h"

namespace rokuvane::testing {

// A company as the company window would register it: named, bank data complete.
inline CompanyRecord NamedCompany() {
  CompanyRecord company;
  company.Sya = "山田商店";
  company.Sime = 20;
  company.GinFuriHi = 25;
  company.Kinyu = 1234;
  company.SitenBan = 567;
  company.Ginkou = "ｷﾞﾝｺｳ";
  company.SitenMei = "ｼﾃﾝ";
  return company;
}

// A company paying by bank transfer on the 25th from its own account: what the transfer
// window and its rules need of the master.
inline CompanyRecord PayingCompany() {
  CompanyRecord c;
  c.Sya = "みどり食品";
  c.GinFuriHi = 25;
  c.YokinSya = "ﾐﾄﾞﾘｼﾖｸﾋﾝ(ｶ";
  c.Kinyu = 9901;
  c.SitenBan = 101;
  c.YokinSyu = 1;
  c.KouzaBan = 1234567;
  return c;
}

// A shop closing at the month's end with a nine-to-six day, one allowance and one deduction,
// as the main window's tests use it.
inline CompanyRecord ShopCompany(const char* name) {
  CompanyRecord company;
  company.Sya = name;
  company.Sime = 31;
  company.Dan = 16;
  company.GinFuriHi = 25;
  company.TeiST = "09:00";
  company.TeiEN = "18:00";
  company.Kou[0] = "組合費";
  company.Tea[0] = "皆勤手当";
  company.Ver = "131";
  return company;
}

}  // namespace rokuvane::testing
