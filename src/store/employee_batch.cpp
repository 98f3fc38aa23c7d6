#include "store/employee_batch.h"

#include <cstddef>

#include "store/employee_file.h"
#include "store/sjis.h"

namespace rokuvane {
namespace {

// Replaces one item, or leaves it where the employee no longer holds the previous default.
class DefaultCopier {
 public:
  explicit DefaultCopier(BatchScope scope) : scope_(scope) {}

  template <typename T>
  void Copy(T& employee_value, const T& company_value, const T& previous_value) const {
    if (scope_ == BatchScope::kAll || employee_value == previous_value) {
      employee_value = company_value;
    }
  }

  // Texts compare without their trailing blanks; the new text is written afresh.
  void CopyText(FixedText& employee_text, const FixedText& company_text,
                const FixedText& previous_text) const {
    if (scope_ == BatchScope::kAll ||
        TrimFixed(employee_text.text) == TrimFixed(previous_text.text)) {
      employee_text = TrimFixed(company_text.text);
    }
  }

 private:
  BatchScope scope_;
};

// The company shows any number of rows but 15 as 16.
std::int16_t TableRows(std::int16_t dan) { return dan == 15 ? 15 : 16; }

}  // namespace

void ApplyCompanyDefaults(EmployeeRecord& employee, const CompanyRecord& company,
                          const CompanyRecord& previous, BatchScope scope) {
  const DefaultCopier copier(scope);
  employee.ZanWari = PremiumInHundredths(employee.ZanWari);
  employee.SinWari = PremiumInHundredths(employee.SinWari);

  copier.Copy(employee.Dan, TableRows(company.Dan), TableRows(previous.Dan));
  for (std::size_t i = 0; i < employee.Saji.size(); ++i) {
    copier.Copy(employee.Saji[i], company.SajiNeF[i], previous.SajiNeF[i]);
  }
  for (std::size_t i = 0; i < employee.KyuST.size(); ++i) {
    copier.CopyText(employee.KyuST[i], company.KyuST[i], previous.KyuST[i]);
    copier.CopyText(employee.KyuEN[i], company.KyuEN[i], previous.KyuEN[i]);
  }
  copier.CopyText(employee.TeiST, company.TeiST, previous.TeiST);
  copier.CopyText(employee.TeiEN, company.TeiEN, previous.TeiEN);
  copier.Copy(employee.Kyujitu, company.Kyujitu, previous.Kyujitu);
  copier.Copy(employee.KyujituWari, company.KyujituWari, previous.KyujituWari);
  copier.Copy(employee.KyujituTea, company.KyujituTea, previous.KyujituTea);
  copier.Copy(employee.KijyuF, company.KijyuF, previous.KijyuF);
  copier.Copy(employee.KuriFS, company.KuriFS, previous.KuriFS);
  copier.Copy(employee.KuriFE, company.KuriFE, previous.KuriFE);
  copier.Copy(employee.KoutuDay, company.KoutuDay, previous.KoutuDay);
  copier.Copy(employee.koutuTei, company.koutuTei, previous.koutuTei);
  copier.Copy(employee.koutuKei, company.koutuKei, previous.koutuKei);
  copier.Copy(employee.KoutuNiti, company.KoutuNiti, previous.KoutuNiti);
  copier.Copy(employee.Kinyu, company.Kinyu, previous.Kinyu);
  copier.Copy(employee.SitenBan, company.SitenBan, previous.SitenBan);
  copier.CopyText(employee.Ginkou, company.Ginkou, previous.Ginkou);
  copier.CopyText(employee.SitenMei, company.SitenMei, previous.SitenMei);
  copier.Copy(employee.ZanWariCHK, company.ZanWariCHK, previous.ZanWariCHK);
  copier.Copy(employee.ZanWari, company.ZanWari, previous.ZanWari);
  copier.Copy(employee.ZanWariOP, company.ZanWariOP, previous.ZanWariOP);
  copier.Copy(employee.ZanJitu, company.ZanJitu, previous.ZanJitu);
  copier.Copy(employee.ZanFun, company.ZanFun, previous.ZanFun);
  copier.Copy(employee.SinWariCHK, company.SinWariCHK, previous.SinWariCHK);
  copier.Copy(employee.SinWari, company.SinWari, previous.SinWari);
  copier.Copy(employee.SinWariST, company.SinWariST, previous.SinWariST);
  copier.Copy(employee.SinWariEN, company.SinWariEN, previous.SinWariEN);
}

std::int64_t BatchRegisterEmployees(RecordFile& employees, const CompanyRecord& company,
                                    const CompanyRecord& previous, BatchScope scope) {
  const std::int64_t count = CountEmployees(employees);
  for (std::int64_t n = 1; n <= count; ++n) {
    EmployeeRecord employee = ReadEmployee(employees, n);
    ApplyCompanyDefaults(employee, company, previous, scope);
    WriteEmployee(employees, n, employee);
  }
  employees.Flush();
  return count;
}

}  // namespace rokuvane
