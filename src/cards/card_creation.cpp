/*
 * Builds a month's card in memory from the employee and company records, retakes the employee part
 * of an existing card, and chooses between a stored card and a new one. A new card gets month,
 * closing day and company items first, then holiday marks, then the employee snapshot, and last
 * the optional insurance data. That order matters, because the marks read fields set before them
 * and the snapshot overwrites fields that earlier steps test. Refreshing ends with the same last
 * steps, after moving the day lines if the table layout changed.
 */
#include "cards/card_creation.h"

#include <utility>

#include "cards/company_push.h"
#include "store/employee_file.h"
#include "store/narrowing.h"

namespace rokuvane {
namespace {

CardRecord ZeroCard() { return DecodeCardRecord(Bytes(kCardRecordSize, 0)); }

// The snapshot of the employee's settings that every card carries.
void CopyEmployeeSnapshot(const EmployeeRecord& e, std::int64_t employee_record_no,
                          CardRecord& card) {
  card.Code = e.Code;
  card.Nama = e.Nama;
  card.Dan = e.Dan;
  for (int i = 0; i < 5; ++i) {
    card.Kyu[i] = e.Kyu[i];
    card.KKyu[i] = e.KKyu[i];
    card.Ti[i] = e.Ti[i];
    card.KouG[i] = e.KouG[i];
    card.TeaG[i] = e.TeaG[i];
  }
  card.ku = e.ku;
  card.TeiST = e.TeiST;
  card.TeiEN = e.TeiEN;
  card.Fu = e.Fu;
  card.KenG = e.KenG;
  card.NenG = e.NenG;
  card.Koyo = SaturateToInt16(e.Koyo);
  // On a new card this replaces the company's SajiNeF, which TakeCardItems stored in the same
  // field.
  card.Saji = e.Saji;
  card.KyuST = e.KyuST;
  card.KyuEN = e.KyuEN;
  card.Siha = e.Siha;
  card.Kouza = e.Kouza;
  card.KyujituWari = e.KyujituWari;
  card.KyujituTea = e.KyujituTea;
  card.koutuKei = e.koutuKei;
  card.KoutuDay = e.KoutuDay;
  card.koutuTei = e.koutuTei;
  card.KoutuNiti = e.KoutuNiti;
  card.Kousin = e.Kousin;
  card.ZanWariCHK = e.ZanWariCHK;
  card.ZanWari = PremiumInHundredths(e.ZanWari);
  card.ZanWariOP = e.ZanWariOP;
  card.ZanJitu = e.ZanJitu;
  card.ZanFun = e.ZanFun;
  card.SinWariCHK = e.SinWariCHK;
  card.SinWari = e.SinWari;
  card.SinWariST = e.SinWariST;
  card.SinWariEN = e.SinWariEN;
  card.TuKM = e.TuKM;
  card.Op = e.Op;
  card.KyuSi = e.KyuSi;
  // Values above 2 are stored as 0: 2 stays 2, 3 becomes 0.
  card.CoGen = e.CoGen > 2 ? 0 : e.CoGen;
  // EmployeeOfCard uses this number only while that record still holds the card's code, and
  // otherwise searches by code.
  card.JyuRec = SaturateToInt16(employee_record_no);
}

void AddRuleHolidayMarks(const EmployeeRecord& employee, int year, int month, int sime, int dan,
                         HolidayMarks& marks) {
  MarkHolidays(BuildPayPeriod(year, month, sime, dan), employee.Kyujitu, marks);
}

// The marks follow the employee's table rows; the card takes them over with the snapshot.
void MarkEmployeeHolidays(CardRecord& card, const EmployeeRecord& employee, int year) {
  AddRuleHolidayMarks(employee, year, card.Tuki, card.Sime, employee.Dan, card.KyuHi);
}

// Where slot i of the period lies with `rows` rows in the first table. The one row of the 32
// that is no slot counts as slot 31, so moving between layouts loses nothing.
std::pair<int, int> SlotPosition(int i, int rows) {
  // With 15 rows, slot 14 is table 0 row 15 and slot 15 is table 1 row 1; with 16 rows, slot 15 is
  // table 0 row 16.
  if (i == kPaySlots) return rows == 15 ? std::pair{0, 16} : std::pair{1, 16};
  return i < rows ? std::pair{0, i + 1} : std::pair{1, i - rows + 1};
}

void MoveDayLines(CardRecord& card, int old_rows, int new_rows) {
  // Copies are needed because source and target rows overlap: going from 15 to 16 rows, slot 15
  // lands on table 0 row 16, which slot 31 has yet to be read from.
  const auto dakoku = card.Dakoku;
  const auto marks = card.KyuHi;
  for (int i = 0; i <= kPaySlots; ++i) {
    const auto [old_table, old_row] = SlotPosition(i, old_rows);
    const auto [new_table, new_row] = SlotPosition(i, new_rows);
    card.Dakoku[new_table][new_row] = dakoku[old_table][old_row];
    card.KyuHi[new_table][new_row] = marks[old_table][old_row];
  }
}

}  // namespace

HolidayMarks RuleHolidayMarks(const EmployeeRecord& employee, int year, int month, int sime,
                              int dan) {
  // Starts from no marks, so the result holds the rules' marks alone; TakePayPeriod compares a
  // card with it to detect marks set by hand.
  HolidayMarks marks{};
  AddRuleHolidayMarks(employee, year, month, sime, dan, marks);
  return marks;
}

CardRecord CreateCard(const EmployeeRecord& employee, std::int64_t employee_record_no,
                      const CompanyRecord& company, std::int16_t month, int year,
                      const InsuranceMasters* insurance) {
  CardRecord card = ZeroCard();
  card.Tuki = month;

  card.Sime = company.Sime;
  TakeCardItems(company, card);  // every name: the new card's amounts are all 0

  MarkEmployeeHolidays(card, employee, year);
  // Must follow TakeCardItems: the snapshot fills KouG and TeaG, and a nonzero amount there would
  // keep the company's name off the card.
  CopyEmployeeSnapshot(employee, employee_record_no, card);
  if (insurance) TakeInsuranceSnapshot(card, *insurance, company, year);
  return card;
}

void RefreshSnapshot(CardRecord& card, const EmployeeRecord& employee,
                     std::int64_t employee_record_no, int year,
                     const InsuranceSnapshotSource* insurance) {
  // Read before the snapshot overwrites card.Dan, the only record of the old layout.
  const int old_rows = EffectiveFirstTableRows(card.Dan);
  const int new_rows = EffectiveFirstTableRows(employee.Dan);
  if (old_rows != new_rows) MoveDayLines(card, old_rows, new_rows);
  MarkEmployeeHolidays(card, employee, year);
  CopyEmployeeSnapshot(employee, employee_record_no, card);
  if (insurance) TakeInsuranceSnapshot(card, insurance->masters, insurance->company, year);
}

bool MasterChangedSince(const CardRecord& card, const EmployeeRecord& employee) {
  // The snapshot copies Kousin, so a card just made or refreshed from this record compares equal
  // and counts as unchanged.
  return employee.Kousin > card.Kousin;
}

OpenedCard OpenCardForMonth(const CardFiles& files, const EmployeeRecord& employee,
                            std::int64_t employee_record_no, const CompanyRecord& company,
                            std::int16_t month, int year, const CardIsBlankFn& card_is_blank,
                            const InsuranceMasters* insurance) {
  OpenedCard opened;
  // Built even when a stored card exists, since the blank test compares against it.
  CardRecord rebuilt = CreateCard(employee, employee_record_no, company, month, year, insurance);
  if (const auto found = FindCard(files, employee.Code, month)) {
    opened.record_no = *found;
    opened.card = ReadCard(files, *found);
    if (!card_is_blank(opened.card, rebuilt)) {
      opened.stored = true;
      return opened;
    }
  } else {
    opened.record_no = NextCardRecordNo(files);
  }
  opened.card = std::move(rebuilt);
  return opened;
}

}  // namespace rokuvane
