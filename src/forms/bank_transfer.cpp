#include "forms/bank_transfer.h"

#include <algorithm>
#include <stdexcept>

#include "payroll/kana.h"
#include "payroll/pay_amounts.h"
#include "store/sjis.h"
#include "store/utf8.h"

namespace rokuvane {
namespace {

constexpr std::size_t kRecordSize = 120;
constexpr std::int64_t kLargestAmount = 9'999'999'999;  // N10

// ｧｨｩｪｫｬｭｮｯ (U+FF67..U+FF6F) -> ｱｲｳｴｵﾔﾕﾖﾂ.
char32_t LargeKana(char32_t point) {
  static constexpr char32_t kLarge[] = {0xFF71, 0xFF72, 0xFF73, 0xFF74, 0xFF75,
                                        0xFF94, 0xFF95, 0xFF96, 0xFF82};
  if (point >= 0xFF67 && point <= 0xFF6F) return kLarge[point - 0xFF67];
  return point;
}

bool IsAllowed(char32_t point, const std::vector<char32_t>& signs) {
  if (point >= 0xFF71 && point <= 0xFF9F) return true;  // ｱ..ﾝ, ﾞ, ﾟ
  if ((point >= 'A' && point <= 'Z') || (point >= '0' && point <= '9')) return true;
  return std::find(signs.begin(), signs.end(), point) != signs.end();
}

std::string Digits(std::int64_t value, std::size_t width) {
  std::string text = std::to_string(value);
  return std::string(width - std::min(width, text.size()), '0') + text;
}

// A C field: the (single-byte) text left-aligned, filled with blanks.
std::string Text(std::string_view utf8, std::size_t width) { return EncodeFixed(utf8, width); }

std::string Blanks(std::size_t width) { return std::string(width, ' '); }

// A bank or branch name: written (cut to its field) when the banks take it, else left blank;
// the banks go by the codes.
std::string OptionalName(std::string_view text, std::string_view refused) {
  return TransferName(text, refused).value_or("");
}

// Every character of a transfer name is one byte in the file.
bool FitsField(const std::string& name, std::size_t width) {
  return CodePointsOf(name).value_or(std::vector<char32_t>{}).size() <= width;
}

}  // namespace

std::optional<std::string> TransferName(std::string_view text, std::string_view refused_signs) {
  const std::optional<std::vector<char32_t>> points = CodePointsOf(ToHalfWidthKana(text));
  const std::optional<std::vector<char32_t>> refused = CodePointsOf(refused_signs);
  std::optional<std::vector<char32_t>> signs = CodePointsOf(kTransferNameSigns);
  if (!points || !refused || !signs) return std::nullopt;
  std::erase_if(*signs, [&](char32_t sign) {
    return std::find(refused->begin(), refused->end(), sign) != refused->end();
  });
  std::string name;
  for (char32_t point : *points) {
    if (point >= 'a' && point <= 'z') point = point - 'a' + 'A';
    point = LargeKana(point);
    if (!IsAllowed(point, *signs)) return std::nullopt;
    AppendUtf8(name, point);
  }
  return name;
}

std::string RefusedSignsOf(std::string_view typed) {
  const std::vector<char32_t> signs =
      CodePointsOf(kTransferNameSigns).value_or(std::vector<char32_t>{});
  std::vector<char32_t> kept;
  for (char32_t point : CodePointsOf(ToHalfWidthKana(typed)).value_or(std::vector<char32_t>{})) {
    const bool sign = point != ' ' && std::find(signs.begin(), signs.end(), point) != signs.end();
    if (sign && std::find(kept.begin(), kept.end(), point) == kept.end()) kept.push_back(point);
  }
  std::string text;
  for (char32_t point : kept) AppendUtf8(text, point);
  return text;
}

TransferPlan PlanTransfers(const std::vector<TransferCard>& cards, const CompanyRecord& company,
                           const TransferSettings& settings) {
  TransferPlan plan;
  auto company_problem = [&plan](std::string what) {
    plan.problems.push_back({0, "会社", std::move(what)});
  };
  if (settings.requester_code.empty() || settings.requester_code.size() > 10 ||
      settings.requester_code.find_first_not_of("0123456789") != std::string::npos) {
    company_problem("振込依頼人コード（10桁以内の数字）がありません");
  }
  const std::optional<std::string> requester =
      TransferName(company.YokinSya.text, settings.refused_signs);
  if (company.YokinSya.text.empty()) {
    company_problem("会社の口座名義がありません");
  } else if (!requester || !FitsField(*requester, 40)) {
    company_problem("会社の口座名義に振込データで使えない文字があります: " + company.YokinSya.text);
  }
  if (company.Kinyu <= 0 || company.Kinyu > 9999) company_problem("会社の銀行コードがありません");
  if (company.SitenBan <= 0 || company.SitenBan > 999) {
    company_problem("会社の支店コードがありません");
  }
  if (company.KouzaBan <= 0 || company.KouzaBan > 9'999'999) {
    company_problem("会社の口座番号がありません");
  }
  if (company.YokinSyu != 1 && company.YokinSyu != 2 && company.YokinSyu != 4 &&
      company.YokinSyu != 9) {
    company_problem("会社の預金種目がありません");
  }

  for (const TransferCard& entry : cards) {
    const CardRecord& card = entry.card;
    if (card.Siha != 1) continue;
    const std::string name = card.Nama.text;
    std::vector<std::string> whats;
    if (!entry.bad_day_line.empty()) whats.push_back(entry.bad_day_line);
    const std::int64_t amount = CardPayAmountsOf(card).NetPay;
    if (amount > kLargestAmount) whats.push_back("振込金額が10桁を超えます");
    if (entry.new_code < 0 || entry.new_code > 2) whats.push_back("新規コードは0、1、2です");
    TransferLine line;
    line.code = card.Code;
    line.name = name;
    line.amount = amount;
    line.new_code = entry.new_code;
    if (!entry.employee) {
      whats.push_back("従業員マスターにありません");
    } else {
      const EmployeeRecord& e = *entry.employee;
      if (e.Kinyu <= 0 || e.Kinyu > 9999) whats.push_back("銀行コードがありません");
      if (e.SitenBan <= 0 || e.SitenBan > 999) whats.push_back("支店コードがありません");
      if (e.KouzaBan <= 0 || e.KouzaBan > 9'999'999) whats.push_back("口座番号がありません");
      if (e.YokinSyu != 1 && e.YokinSyu != 2 && e.YokinSyu != 4 && e.YokinSyu != 9) {
        whats.push_back("預金種目がありません");
      }
      const std::optional<std::string> holder =
          TransferName(e.YokinSya.text, settings.refused_signs);
      if (e.YokinSya.text.empty()) {
        whats.push_back("口座名義がありません");
      } else if (!holder || !FitsField(*holder, 30)) {
        whats.push_back("口座名義に振込データで使えない文字があります: " + e.YokinSya.text);
      } else {
        line.holder = *holder;
      }
      line.bank = e.Kinyu;
      line.bank_name = OptionalName(e.Ginkou.text, settings.refused_signs);
      line.branch = e.SitenBan;
      line.branch_name = OptionalName(e.SitenMei.text, settings.refused_signs);
      line.account_type = e.YokinSyu;
      line.account = e.KouzaBan;
    }
    if (whats.empty() && amount <= 0) {
      plan.skipped.push_back({card.Code, name, amount});
      continue;
    }
    for (std::string& what : whats) plan.problems.push_back({card.Code, name, std::move(what)});
    if (!whats.empty()) continue;
    plan.total += amount;
    plan.lines.push_back(std::move(line));
  }
  return plan;
}

std::string TransferFileBytes(const TransferPlan& plan, const CompanyRecord& company,
                              const TransferSettings& settings) {
  if (!plan.problems.empty()) throw std::invalid_argument("the transfers have problems");
  const std::string end = settings.crlf ? "\r\n" : "";
  const std::string kind = std::to_string(static_cast<int>(settings.kind));
  std::string file;
  auto add = [&file, &end](const std::string& record) {
    if (record.size() != kRecordSize) throw std::logic_error("a transfer record is not 120 bytes");
    file += record + end;
  };
  add("1" + kind + "0" + Digits(std::stoll(settings.requester_code), 10) +
      Text(*TransferName(company.YokinSya.text, settings.refused_signs), 40) +
      Digits(settings.transfer_date.month, 2) + Digits(settings.transfer_date.day, 2) +
      Digits(company.Kinyu, 4) +
      Text(OptionalName(company.Ginkou.text, settings.refused_signs), 15) +
      Digits(company.SitenBan, 3) +
      Text(OptionalName(company.SitenMei.text, settings.refused_signs), 15) +
      Digits(company.YokinSyu, 1) + Digits(company.KouzaBan, 7) + Blanks(17));
  for (const TransferLine& line : plan.lines) {
    std::string record = "2" + Digits(line.bank, 4) + Text(line.bank_name, 15) +
                         Digits(line.branch, 3) + Text(line.branch_name, 15) + "0000" +
                         Digits(line.account_type, 1) + Digits(line.account, 7) +
                         Text(line.holder, 30) + Digits(line.amount, 10) +
                         Digits(line.new_code, 1) + Digits(line.code, 10) + Digits(0, 10);
    record += settings.kind == TransferKind::kGeneral ? "7" + Blanks(8) : Blanks(9);
    add(record);
  }
  add("8" + Digits(static_cast<std::int64_t>(plan.lines.size()), 6) + Digits(plan.total, 12) +
      Blanks(101));
  add("9" + Blanks(119));
  return file;
}

std::string TransferFileName(int year, int month) {
  return "振込_" + std::to_string(year) + "年" + Digits(month, 2) + "月.txt";
}

}  // namespace rokuvane
