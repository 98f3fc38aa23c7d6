#include "store/company_record.h"

#include <stdexcept>
#include <string>

#include "store/record_fields.h"

namespace rokuvane {
namespace {

constexpr std::size_t kNameWidth = 20;  // Kou, Tea and SajiNe elements
constexpr std::size_t kTimeWidth = 5;

template <typename Io, typename Record>
void VisitCompanyFields(Io& io, Record& r) {
  io.Text(0, 40, r.Sya);
  io.Int16(40, r.Sime);
  io.Text(42, 30, r.Tan);
  for (std::size_t i = 0; i < 5; ++i) io.Text(72 + kNameWidth * i, kNameWidth, r.Kou[i]);
  for (std::size_t i = 0; i < 5; ++i) io.Text(172 + kNameWidth * i, kNameWidth, r.Tea[i]);
  io.Int16(272, r.Dan);
  for (std::size_t i = 0; i < 3; ++i) io.Text(274 + kNameWidth * i, kNameWidth, r.SajiNe[i]);
  for (std::size_t i = 0; i < 3; ++i) io.Int16(334 + 2 * i, r.SajiNeF[i]);
  io.Int16(340, r.TeyuST);
  io.Int16(342, r.TeyuEN);
  for (std::size_t i = 0; i < 2; ++i) io.Text(344 + kTimeWidth * i, kTimeWidth, r.KyuST[i]);
  for (std::size_t i = 0; i < 2; ++i) io.Text(354 + kTimeWidth * i, kTimeWidth, r.KyuEN[i]);
  io.Text(364, kTimeWidth, r.TeiST);
  io.Text(369, kTimeWidth, r.TeiEN);
  io.Float32(374, r.Koyo);
  io.Int16(378, r.Gen12);
  io.Int16(380, r.Shinya);
  for (std::size_t row = 0; row < 6; ++row) {
    for (std::size_t column = 0; column < 6; ++column) {
      io.Int16(382 + 2 * (column + 6 * row), r.Kyujitu[row][column]);
    }
  }
  io.Int16(454, r.CheckSyuku);
  io.Float32(456, r.KyujituWari);
  io.Int32(460, r.KyujituTea);
  io.Int16(464, r.Koutu);
  io.Int16(466, r.KijyuF);
  io.Int16(468, r.KuriFS);
  io.Int16(470, r.KuriFE);
  io.Int32(472, r.KoutuDay);
  io.Int32(476, r.koutuTei);
  io.Int16(480, r.koutuKei);
  io.Int16(482, r.KoutuNiti);
  io.Int16(484, r.Ret);
  for (std::size_t i = 0; i < r.Spare2.size(); ++i) io.Uint8(486 + i, r.Spare2[i]);
  io.Text(490, 40, r.YokinSya);
  io.Int16(530, r.GinFuriHi);
  io.Int16(532, r.Kinyu);
  io.Text(534, 15, r.Ginkou);
  io.Int16(549, r.SitenBan);
  io.Text(551, 15, r.SitenMei);
  io.Uint8(566, r.YokinSyu);
  io.Int32(567, r.KouzaBan);
  io.Int16(571, r.KyuSiha);
  for (std::size_t i = 2; i < 8; ++i) io.Text(573 + kTimeWidth * (i - 2), kTimeWidth, r.KyuST[i]);
  for (std::size_t i = 2; i < 8; ++i) io.Text(603 + kTimeWidth * (i - 2), kTimeWidth, r.KyuEN[i]);
  io.Int16(633, r.ZanWariCHK);
  io.Int16(635, r.ZanWari);
  io.Int16(637, r.ZanWariOP);
  io.Int16(639, r.ZanJitu);
  io.Int16(641, r.ZanFun);
  io.Int16(643, r.SinWariCHK);
  io.Int16(645, r.SinWari);
  io.Int16(647, r.SinWariST);
  io.Int16(649, r.SinWariEN);
  io.Float32(651, r.Gaso);
  io.Text(655, 3, r.Ver);
  io.Int16(658, r.Op);
  for (std::size_t i = 0; i < r.KyuSi.size(); ++i) io.Uint8(660 + i, r.KyuSi[i]);
  io.Int16(668, r.Com_Hasu);
  io.Int16(670, r.CoGenHyou);
}

}  // namespace

CompanyRecord DecodeCompany(ByteView bytes) {
  if (bytes.size() != kCompanyRecordSize) {
    throw std::invalid_argument("company record must be " + std::to_string(kCompanyRecordSize) +
                                " bytes, got " + std::to_string(bytes.size()));
  }
  CompanyRecord company;
  FieldReader reader(bytes);
  VisitCompanyFields(reader, company);
  return company;
}

Bytes EncodeCompany(const CompanyRecord& company) {
  Bytes bytes(kCompanyRecordSize, 0);
  FieldWriter writer(bytes);
  VisitCompanyFields(writer, company);
  return bytes;
}

}  // namespace rokuvane
