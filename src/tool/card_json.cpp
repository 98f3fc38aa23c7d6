#include "tool/card_json.h"

#include <array>
#include <concepts>
#include <string_view>

#include "payroll/insurance_lines.h"
#include "store/card_insurance.h"

namespace rokuvane {
namespace {

template <std::integral T>
void Value(JsonWriter& json, T value) {
  json.Int(value);
}
void Value(JsonWriter& json, float value) { json.Number(value); }
void Value(JsonWriter& json, double value) { json.Number(value); }
void Value(JsonWriter& json, const FixedText& value) { json.String(value.text); }

template <typename T, std::size_t N>
void Value(JsonWriter& json, const std::array<T, N>& values) {
  json.BeginArray();
  for (const T& value : values) Value(json, value);
  json.EndArray();
}

template <typename T>
void Field(JsonWriter& json, std::string_view name, const T& value) {
  json.Key(name);
  Value(json, value);
}

std::string Hex(const std::array<std::uint8_t, 140>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

}  // namespace

void WriteCardJson(JsonWriter& json, const CardRecord& card) {
  json.BeginObject();
  Field(json, "Code", card.Code);
  Field(json, "Tuki", card.Tuki);
  Field(json, "Kyu", card.Kyu);
  Field(json, "Ti", card.Ti);
  Field(json, "ku", card.ku);
  Field(json, "TeiST", card.TeiST);
  Field(json, "TeiEN", card.TeiEN);
  Field(json, "Fu", card.Fu);
  Field(json, "KenG", card.KenG);
  Field(json, "NenG", card.NenG);
  Field(json, "KoyoG", card.KoyoG);
  Field(json, "Koyo", card.Koyo);
  Field(json, "Saji", card.Saji);
  Field(json, "SajiNe", card.SajiNe);
  Field(json, "Dakoku", card.Dakoku);
  Field(json, "ChoHi", card.ChoHi);
  Field(json, "ChoKa", card.ChoKa);
  Field(json, "KihonG", card.KihonG);
  Field(json, "ZanG", card.ZanG);
  Field(json, "ChisouG", card.ChisouG);
  Field(json, "GenG", card.GenG);
  Field(json, "Kou", card.Kou);
  Field(json, "KouG", card.KouG);
  Field(json, "Tea", card.Tea);
  Field(json, "TeaG", card.TeaG);
  Field(json, "KyuST", card.KyuST);
  Field(json, "KyuEN", card.KyuEN);
  Field(json, "Nissu", card.Nissu);
  Field(json, "TeyuST", card.TeyuST);
  Field(json, "TeyuEN", card.TeyuEN);
  Field(json, "Dan", card.Dan);
  Field(json, "Sime", card.Sime);
  Field(json, "Siha", card.Siha);
  Field(json, "Kouza", card.Kouza);
  Field(json, "Nama", card.Nama);
  Field(json, "HayadeFun", card.HayadeFun);
  Field(json, "ZangyoFun", card.ZangyoFun);
  Field(json, "HayadeKai", card.HayadeKai);
  Field(json, "ZangyoKai", card.ZangyoKai);
  Field(json, "HayadeSaji", card.HayadeSaji);
  Field(json, "ZangyoSaji", card.ZangyoSaji);
  Field(json, "ChisouFun", card.ChisouFun);
  Field(json, "TujoFun", card.TujoFun);
  Field(json, "TujoG", card.TujoG);
  Field(json, "Ver", card.Ver);
  Field(json, "KyuHi", card.KyuHi);
  Field(json, "KyujituWari", card.KyujituWari);
  Field(json, "KyujituTea", card.KyujituTea);
  Field(json, "KyuNissu", card.KyuNissu);
  Field(json, "Koutu", card.Koutu);
  Field(json, "KijyuF", card.KijyuF);
  Field(json, "KuriFS", card.KuriFS);
  Field(json, "KuriFE", card.KuriFE);
  Field(json, "KoutuDay", card.KoutuDay);
  Field(json, "koutuTei", card.koutuTei);
  Field(json, "koutuKei", card.koutuKei);
  Field(json, "KoutuNiti", card.KoutuNiti);
  Field(json, "KyuTujoFun", card.KyuTujoFun);
  Field(json, "KyuTujoG", card.KyuTujoG);
  Field(json, "KyuKihonG", card.KyuKihonG);
  Field(json, "KyuZanG", card.KyuZanG);
  Field(json, "KyuChisouG", card.KyuChisouG);
  Field(json, "KyuHayadeFun", card.KyuHayadeFun);
  Field(json, "KyuZangyoFun", card.KyuZangyoFun);
  Field(json, "KyuHayadeKai", card.KyuHayadeKai);
  Field(json, "KyuZangyoKai", card.KyuZangyoKai);
  Field(json, "KyuHayadeSaji", card.KyuHayadeSaji);
  Field(json, "KyuZangyoSaji", card.KyuZangyoSaji);
  Field(json, "KyuChisouFun", card.KyuChisouFun);
  Field(json, "KKyu", card.KKyu);
  Field(json, "JyuRec", card.JyuRec);
  Field(json, "Kousin", card.Kousin);
  Field(json, "ZanWariFun", card.ZanWariFun);
  Field(json, "ZanWariG", card.ZanWariG);
  Field(json, "KyuZanWariFun", card.KyuZanWariFun);
  Field(json, "KyuZanWariG", card.KyuZanWariG);
  Field(json, "ZanWariCHK", card.ZanWariCHK);
  Field(json, "ZanWari", card.ZanWari);
  Field(json, "ZanWariOP", card.ZanWariOP);
  Field(json, "ZanJitu", card.ZanJitu);
  Field(json, "ZanFun", card.ZanFun);
  Field(json, "SinWariCHK", card.SinWariCHK);
  Field(json, "SinWari", card.SinWari);
  Field(json, "SinWariST", card.SinWariST);
  Field(json, "SinWariEN", card.SinWariEN);
  Field(json, "TuKM", card.TuKM);
  Field(json, "Gaso", card.Gaso);
  Field(json, "SinWariFun", card.SinWariFun);
  Field(json, "SinWariG", card.SinWariG);
  Field(json, "KyuSinWariFun", card.KyuSinWariFun);
  Field(json, "KyuSinWariG", card.KyuSinWariG);
  Field(json, "Op", card.Op);
  Field(json, "KyuSi", card.KyuSi);
  Field(json, "CoGen", card.CoGen);
  json.Key("Spare2");
  json.String(Hex(card.Spare2));
  // A card computed from the 標準報酬月額: its snapshot, and the statement's lines.
  if (const std::optional<CardInsurance> insurance = CardInsuranceOf(card)) {
    const InsuranceLines lines = InsuranceLinesOf(card);
    json.Key("Insurance");
    json.BeginObject();
    json.Key("PremiumMonth");
    json.String(YearMonthText(insurance->premium_month));
    json.Key("HealthStandard");
    json.Int(insurance->health_standard);
    json.Key("PensionStandard");
    json.Int(insurance->pension_standard);
    json.Key("Care");
    json.Bool(insurance->care);
    json.Key("Health");
    json.Int(lines.health);
    json.Key("CarePart");
    json.Int(lines.care);
    json.Key("Support");
    json.Int(lines.support);
    json.Key("Pension");
    json.Int(lines.pension);
    json.EndObject();
  }
  json.EndObject();
}

}  // namespace rokuvane
