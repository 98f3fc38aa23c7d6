#pragma once
// Writers of the record layouts of earlier releases, for the upgrade's tests: no file of an
// older release is at hand, so the tests make them. Each older layout is the leading part of the
// current one; these writers put the fields at their offsets one by one, apart from the current
// record codecs, so that the codecs are checked against them rather than with them.
// Header only: the window tests link no test support library.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/bytes.h"
#include "store/sjis.h"

namespace rokuvane::testing {

inline constexpr std::size_t kOldEmployee316 = 316;
inline constexpr std::size_t kOldEmployee401 = 401;
inline constexpr std::size_t kOldEmployee419 = 419;
inline constexpr std::size_t kOldCard1443 = 1443;
inline constexpr std::size_t kOldCard1524 = 1524;
inline constexpr std::size_t kOldCard1544 = 1544;
inline constexpr std::size_t kCard099 = 2048;  // the current size, stamped "099"

struct OldEmployee {
  std::int16_t code = 1;
  std::string name = "山田　太郎";
  std::int16_t ku = 2;
  std::array<std::string, 5> ti{"24:00", "", "", "", ""};
  std::array<std::int32_t, 6> kyu{1000, 0, 0, 0, 0, 0};
  std::string tei_st = "09:00";
  std::string tei_en = "18:00";
  std::int32_t ken_g = 0;
  std::int16_t siha = 0;
  std::string kouza;  // the free-text account
  std::int16_t need = 0;
  std::string stamp = "097";  // 401 and 419 bytes only
  // 401 bytes and more.
  std::int16_t first_holiday_weekday = 0;  // Kyujitu(0, 0)
  float kyujitu_wari = 0;
  std::int32_t kyujitu_tea = 0;
  // 419 bytes.
  std::int16_t kijyu_f = 0;
  std::int32_t koutu_day = 0;
  std::int16_t koutu_kei = 0;
  std::int16_t koutu_niti = 0;
};

// A fixed text as the older releases wrote it: code page 932, padded with spaces.
inline void PutOldText(Bytes& bytes, std::size_t offset, std::size_t width, std::string_view text) {
  PutRaw(bytes, offset, width, EncodeFixed(text, width));
}

inline std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// One employee record of `size` bytes (316, 401 or 419).
inline std::string OldEmployeeRecord(const OldEmployee& e, std::size_t size) {
  Bytes b(kOldEmployee419, 0);
  PutInt16(b, 0, e.code);
  PutOldText(b, 2, 30, e.name);
  PutInt16(b, 32, e.ku);
  for (std::size_t i = 0; i < 6; ++i) PutOldText(b, 34 + 5 * i, 5, i < 5 ? e.ti[i] : "");
  for (std::size_t i = 0; i < 6; ++i) PutInt32(b, 64 + 4 * i, e.kyu[i]);
  PutOldText(b, 88, 5, e.tei_st);
  PutOldText(b, 93, 5, e.tei_en);
  PutInt32(b, 142, e.ken_g);
  PutInt32(b, 150, 1);   // Koyo
  PutInt16(b, 160, 15);  // Dan
  for (std::size_t i = 0; i < 3; ++i) {
    PutOldText(b, 162 + 5 * i, 5, "");
    PutOldText(b, 177 + 5 * i, 5, "");
  }
  PutInt16(b, 192, e.siha);
  PutOldText(b, 194, 60, e.kouza);
  PutInt16(b, 314, e.need);
  PutRaw(b, 316, 3, e.stamp);
  PutInt16(b, 319, e.first_holiday_weekday);
  PutFloat32(b, 393, e.kyujitu_wari);
  PutInt32(b, 397, e.kyujitu_tea);
  PutInt16(b, 401, e.kijyu_f);
  PutInt32(b, 407, e.koutu_day);
  PutInt16(b, 415, e.koutu_kei);
  PutInt16(b, 417, e.koutu_niti);
  return AsString(b).substr(0, size);
}

inline std::string OldEmployeeFile(const std::vector<OldEmployee>& employees, std::size_t size) {
  std::string file;
  for (const OldEmployee& e : employees) file += OldEmployeeRecord(e, size);
  return file;
}

struct OldCard {
  std::int16_t code = 1;
  std::int16_t tuki = 4;
  std::array<std::int32_t, 5> kyu{1000, 0, 0, 0, 0};
  std::string nama = "山田　太郎";
  std::string first_arrival = "09:00";  // Dakoku(0, 1, 1)
  std::string first_leaving = "18:00";  // Dakoku(0, 1, 4)
  std::int32_t kihon_g = 8000;
  std::array<std::int32_t, 5> tujo_g{8000, 0, 0, 0, 0};
  std::string stamp = "097";  // 1524 bytes and more
  // 1524 bytes and more.
  std::int16_t first_holiday = 0;  // KyuHi(0, 1)
  float kyujitu_wari = 0;
  std::int16_t kyu_nissu = 0;
  // 1544 bytes.
  std::int16_t koutu = 0;
  std::int32_t koutu_day = 0;
  std::int16_t koutu_niti = 0;
  // 2048 bytes ("099"): what the upgrade sets back to its defaults.
  std::int16_t zan_wari = 0;
  std::int32_t zan_wari_g = 0;  // ZanWariG(0)
  std::uint8_t kyu_si = 0;      // KyuSi(0)
  std::int16_t co_gen = 0;
  std::uint8_t spare = 0;  // every byte of Spare2
};

// One card of `size` bytes (1443, 1524, 1544, or 2048 for a card stamped "099").
inline std::string OldCardRecord(const OldCard& c, std::size_t size) {
  Bytes b(kCard099, 0);
  PutInt16(b, 0, c.code);
  PutInt16(b, 2, c.tuki);
  for (std::size_t i = 0; i < 5; ++i) PutInt32(b, 4 + 4 * i, c.kyu[i]);
  for (std::size_t i = 0; i < 5; ++i) PutOldText(b, 24 + 5 * i, 5, i == 0 ? "24:00" : "");
  PutInt16(b, 49, 2);  // ku
  PutOldText(b, 51, 5, "09:00");
  PutOldText(b, 56, 5, "18:00");
  for (std::size_t i = 0; i < 3; ++i) PutOldText(b, 83 + 20 * i, 20, "");
  // Dakoku(h, r, c) at 143 + 5 * (c + 5 * (r + 17 * h)).
  for (std::size_t i = 0; i < 170; ++i) PutOldText(b, 143 + 5 * i, 5, "");
  PutOldText(b, 143 + 5 * (1 + 5 * 1), 5, c.first_arrival);
  PutOldText(b, 143 + 5 * (4 + 5 * 1), 5, c.first_leaving);
  PutInt32(b, 1001, c.kihon_g);
  for (std::size_t i = 0; i < 5; ++i) PutOldText(b, 1017 + 20 * i, 20, "");
  for (std::size_t i = 0; i < 5; ++i) PutOldText(b, 1137 + 20 * i, 20, "");
  for (std::size_t i = 0; i < 2; ++i) {
    PutOldText(b, 1257 + 5 * i, 5, "");
    PutOldText(b, 1267 + 5 * i, 5, "");
  }
  PutInt16(b, 1277, c.first_arrival.empty() ? 0 : 1);  // Nissu
  PutInt16(b, 1283, 15);                               // Dan
  PutInt16(b, 1285, 31);                               // Sime
  PutOldText(b, 1289, 60, "");
  PutOldText(b, 1349, 30, c.nama);
  for (std::size_t i = 0; i < 5; ++i) PutInt32(b, 1423 + 4 * i, c.tujo_g[i]);
  PutRaw(b, 1443, 3, c.stamp);
  PutInt16(b, 1446 + 2 * 1, c.first_holiday);
  PutFloat32(b, 1514, c.kyujitu_wari);
  PutInt16(b, 1522, c.kyu_nissu);
  PutInt16(b, 1524, c.koutu);
  PutInt32(b, 1532, c.koutu_day);
  PutInt16(b, 1542, c.koutu_niti);
  if (size == kCard099) {
    for (std::size_t i = 0; i < 5; ++i) PutInt32(b, 1620 + 4 * i, c.kyu[i]);  // KKyu
    for (std::size_t i = 0; i < 6; ++i) {
      PutOldText(b, 1642 + 5 * i, 5, "");
      PutOldText(b, 1672 + 5 * i, 5, "");
    }
    PutInt32(b, 1730, c.zan_wari_g);
    PutInt16(b, 1792, c.zan_wari);
    PutUint8(b, 1898, c.kyu_si);
    PutInt16(b, 1906, c.co_gen);
    for (std::size_t i = 0; i < 140; ++i) PutUint8(b, 1908 + i, c.spare);
  }
  return AsString(b).substr(0, size);
}

inline std::string OldCardFile(const std::vector<OldCard>& cards, std::size_t size) {
  std::string file;
  for (const OldCard& c : cards) file += OldCardRecord(c, size);
  return file;
}

}  // namespace rokuvane::testing
