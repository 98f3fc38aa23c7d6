#include "store/employee_record.h"

#include <stdexcept>
#include <string>

#include "store/record_fields.h"

namespace rokuvane {
namespace {

constexpr std::size_t kTimeWidth = 5;

template <typename Io, typename Record>
void VisitEmployeeFields(Io& io, Record& r) {
  io.Int16(0, r.Code);
  io.Text(2, 30, r.Nama);
  io.Int16(32, r.ku);
  for (std::size_t i = 0; i < r.Ti.size(); ++i) io.Text(34 + kTimeWidth * i, kTimeWidth, r.Ti[i]);
  for (std::size_t i = 0; i < r.Kyu.size(); ++i) io.Int32(64 + 4 * i, r.Kyu[i]);
  io.Text(88, kTimeWidth, r.TeiST);
  io.Text(93, kTimeWidth, r.TeiEN);
  io.Int16(98, r.Sei);
  io.Int16(100, r.Fu);
  for (std::size_t i = 0; i < r.TeaG.size(); ++i) io.Int32(102 + 4 * i, r.TeaG[i]);
  for (std::size_t i = 0; i < r.KouG.size(); ++i) io.Int32(122 + 4 * i, r.KouG[i]);
  io.Int32(142, r.KenG);
  io.Int32(146, r.NenG);
  io.Int32(150, r.Koyo);
  for (std::size_t i = 0; i < r.Saji.size(); ++i) io.Int16(154 + 2 * i, r.Saji[i]);
  io.Int16(160, r.Dan);
  // First break area: breaks 0-1 and one unused slot.
  for (std::size_t i = 0; i < 2; ++i) io.Text(162 + kTimeWidth * i, kTimeWidth, r.KyuST[i]);
  RawBytes(io, 172, r.KyuSTSpare);
  for (std::size_t i = 0; i < 2; ++i) io.Text(177 + kTimeWidth * i, kTimeWidth, r.KyuEN[i]);
  RawBytes(io, 187, r.KyuENSpare);
  io.Int16(192, r.Siha);
  io.Text(194, 60, r.Kouza);
  RawBytes(io, 254, r.Spare1);
  io.Int16(314, r.Need);
  io.Text(316, 3, r.Ver);
  for (std::size_t row = 0; row < 6; ++row) {
    for (std::size_t column = 0; column < 6; ++column) {
      io.Int16(319 + 2 * (column + 6 * row), r.Kyujitu[row][column]);
    }
  }
  io.Int16(391, r.CheckSyuku);
  io.Float32(393, r.KyujituWari);
  io.Int32(397, r.KyujituTea);
  io.Int16(401, r.KijyuF);
  io.Int16(403, r.KuriFS);
  io.Int16(405, r.KuriFE);
  io.Int32(407, r.KoutuDay);
  io.Int32(411, r.koutuTei);
  io.Int16(415, r.koutuKei);
  io.Int16(417, r.KoutuNiti);
  for (std::size_t i = 0; i < r.KKyu.size(); ++i) io.Int32(419 + 4 * i, r.KKyu[i]);
  io.Int16(439, r.Kinyu);
  io.Text(441, 15, r.Ginkou);
  io.Int16(456, r.SitenBan);
  io.Text(458, 15, r.SitenMei);
  io.Int16(473, r.YokinSyu);
  io.Int32(475, r.KouzaBan);
  io.Text(479, 30, r.YokinSya);
  // Second break area: breaks 2-7.
  for (std::size_t i = 2; i < 8; ++i) io.Text(509 + kTimeWidth * (i - 2), kTimeWidth, r.KyuST[i]);
  for (std::size_t i = 2; i < 8; ++i) io.Text(539 + kTimeWidth * (i - 2), kTimeWidth, r.KyuEN[i]);
  io.Float64(569, r.Kousin);
  io.Int16(577, r.ZanWariCHK);
  io.Int16(579, r.ZanWari);
  io.Int16(581, r.ZanWariOP);
  io.Int16(583, r.ZanJitu);
  io.Int16(585, r.ZanFun);
  io.Int16(587, r.SinWariCHK);
  io.Int16(589, r.SinWari);
  io.Int16(591, r.SinWariST);
  io.Int16(593, r.SinWariEN);
  io.Float32(595, r.TuKM);
  io.Int16(599, r.Op);
  RawBytes(io, 601, r.KyuSi);
  io.Int16(609, r.CoGen);
  io.Int16(611, r.Roudo);
  RawBytes(io, 613, r.Spare2);
}

}  // namespace

EmployeeRecord DecodeEmployee(ByteView bytes) {
  if (bytes.size() != kEmployeeRecordSize) {
    throw std::invalid_argument("employee record must be " + std::to_string(kEmployeeRecordSize) +
                                " bytes, got " + std::to_string(bytes.size()));
  }
  EmployeeRecord employee;
  FieldReader reader(bytes);
  VisitEmployeeFields(reader, employee);
  return employee;
}

Bytes EncodeEmployee(const EmployeeRecord& employee) {
  Bytes bytes(kEmployeeRecordSize, 0);
  FieldWriter writer(bytes);
  VisitEmployeeFields(writer, employee);
  return bytes;
}

}  // namespace rokuvane
