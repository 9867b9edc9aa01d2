#pragma once
// The members of the save records in file order, by name: what the file codec writes and reads,
// and what the save tool's JSON form of a record lists. Only the two include this.
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <variant>

#include "progression/SaveRecords.h"

namespace hb::saves {

template <class C, class T>
struct Field {
  const char* name;
  T C::*ptr;
};
template <class C, class T>
constexpr Field<C, T> field(const char* name, T C::*ptr) {
  return {name, ptr};
}

template <class C>
struct Fields;
template <>
struct Fields<weapon> {
  static constexpr const char* name = "weapon";
  static constexpr auto list =
      std::make_tuple(field("id", &weapon::id), field("checkBuy", &weapon::checkBuy),
                      field("checkUse", &weapon::checkUse), field("damage", &weapon::damage),
                      field("damageSkill", &weapon::damageSkill));
};
template <>
struct Fields<skin> {
  static constexpr const char* name = "skin";
  static constexpr auto list =
      std::make_tuple(field("id", &skin::id), field("HP", &skin::HP),
                      field("checkBuy", &skin::checkBuy), field("checkUse", &skin::checkUse));
};
template <>
struct Fields<power> {
  static constexpr const char* name = "power";
  static constexpr auto list =
      std::make_tuple(field("id", &power::id), field("number", &power::number));
};
template <>
struct Fields<quest> {
  static constexpr const char* name = "quest";
  static constexpr auto list = std::make_tuple(
      field("id", &quest::id), field("number", &quest::number), field("nowDay", &quest::nowDay),
      field("CheckClaim", &quest::CheckClaim), field("CheckReceived", &quest::CheckReceived));
};
template <>
struct Fields<SettingData> {
  static constexpr const char* name = "SettingData";
  static constexpr auto list = std::make_tuple(field("sounds", &SettingData::sounds),
                                               field("Vibration", &SettingData::Vibration),
                                               field("leftC", &SettingData::leftC));
};

// The list records: which member holds the list and of what.
template <class R>
struct ListOf;
template <>
struct ListOf<WeaponData> {
  using Entry = weapon;
  static constexpr const char* member = "W";
  static constexpr auto items = &WeaponData::W;
  static constexpr auto layout = &WeaponData::WLayout;
};
template <>
struct ListOf<SkinData> {
  using Entry = skin;
  static constexpr const char* member = "W";
  static constexpr auto items = &SkinData::W;
  static constexpr auto layout = &SkinData::WLayout;
};
template <>
struct ListOf<PowerData> {
  using Entry = power;
  static constexpr const char* member = "P";
  static constexpr auto items = &PowerData::P;
  static constexpr auto layout = &PowerData::PLayout;
};
template <>
struct ListOf<QuestData> {
  using Entry = quest;
  static constexpr const char* member = "Q";
  static constexpr auto items = &QuestData::Q;
  static constexpr auto layout = &QuestData::QLayout;
};
template <>
struct ListOf<StarData> {
  using Entry = int32_t;
  static constexpr const char* member = "Star";
  static constexpr auto items = &StarData::Star;
  static constexpr auto layout = &StarData::StarLayout;
};

template <class R>
std::string_view nameOfRecord() {
  return recordName(RecordKind(AnyRecord(std::in_place_type<R>).index()));
}

/// The capacity a list made with `capacity` grows to when `count` entries are added to it one
/// at a time (an empty array becomes 4, a full one doubles).
int32_t grownCapacity(int32_t capacity, size_t count);

}  // namespace hb::saves
