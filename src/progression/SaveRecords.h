#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/data/nrbf/Result.h"
#include "engine/data/nrbf/Value.h"

/// The six records written to the save files (Weapon.dat, Skin.dat, Power.dat, Quest.dat,
/// Setting.dat, Star.dat). Class names, member names, member types and their order are the file
/// format and match the classes the files were first written from; do not rename anything here.
namespace hb::saves {

/// How a saved list sat in memory: the length of its backing array (the list's capacity, which
/// the file records) and its change counter. Kept so that a loaded file is written back the same.
struct ListLayout {
  int32_t capacity =
      -1;  ///< -1: as a list that grew by adding the entries one by one (0, 4, 8, ...)
  int32_t version = -1;  ///< -1: the number of entries, as after adding them one by one
  bool operator==(const ListLayout&) const = default;
};

// A string member may be null in a file; std::nullopt is that null.

struct weapon {
  std::optional<std::string> id;
  bool checkBuy = false;
  bool checkUse = false;
  float damage = 0;
  float damageSkill = 0;
};
struct WeaponData {
  std::vector<weapon> W;
  ListLayout WLayout;
};

struct skin {
  int32_t id = 0;
  int32_t HP = 0;
  bool checkBuy = false;
  bool checkUse = false;
};
struct SkinData {
  std::vector<skin> W;
  ListLayout WLayout;
};

struct power {
  std::optional<std::string> id;
  int32_t number = 0;
};
struct PowerData {
  std::vector<power> P;
  ListLayout PLayout;
};

struct quest {
  std::optional<std::string> id;
  int32_t number = 0;
  int32_t nowDay = 0;
  bool CheckClaim = false;
  bool CheckReceived = false;
};
struct QuestData {
  std::vector<quest> Q;
  ListLayout QLayout;
};

struct SettingData {
  bool sounds = false;
  bool Vibration = false;
  bool leftC = false;
};

struct StarData {
  std::vector<int32_t> Star;
  ListLayout StarLayout;
};

/// The six records, in the order of AnyRecord's alternatives.
enum class RecordKind { WeaponData, SkinData, PowerData, QuestData, SettingData, StarData };
using AnyRecord = std::variant<WeaponData, SkinData, PowerData, QuestData, SettingData, StarData>;

std::string_view recordName(RecordKind kind);
std::optional<RecordKind> recordKindFromName(std::string_view name);
inline RecordKind kindOf(const AnyRecord& record) {
  return RecordKind(record.index());
}

/// The library the record classes are recorded under by default.
inline constexpr std::string_view kSaveLibrary =
    "GameSaves, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct WriteOptions {
  std::string library = std::string(kSaveLibrary);
  /// Equal strings written as separate objects (only "" stays one object), rather than later
  /// ones referring to the first.
  bool distinctStrings = false;
};

/// The object graph of a record, as the file holds it.
nrbf::Result<nrbf::Value> toValue(const AnyRecord& record, std::string_view library = kSaveLibrary);
/// The record a decoded graph holds. The root class name says which record it is; with
/// `expected`, any other record is an error (a WeaponData file offered as SkinData fails).
/// Members are matched by name: unknown ones are ignored, a missing entry member keeps its
/// default. Null lists, null entries and a list count outside its array are errors.
nrbf::Result<AnyRecord> fromValue(const nrbf::Value& root,
                                  std::optional<RecordKind> expected = std::nullopt);

nrbf::Result<std::string> encodeRecord(const AnyRecord& record, const WriteOptions& options = {});
nrbf::Result<AnyRecord> decodeRecord(std::string_view bytes,
                                     std::optional<RecordKind> expected = std::nullopt);

template <class R>
nrbf::Result<R> decodeAs(std::string_view bytes) {
  AnyRecord probe{R{}};
  nrbf::Result<AnyRecord> r = decodeRecord(bytes, kindOf(probe));
  if (!r) return nrbf::fail(r.error());
  return std::get<R>(std::move(r).value());
}

// The JSON form of the records (what hingebrawl-save prints and writes from) is the save
// tool's own: tools/hingebrawl-save/SaveRecordJson.h.

}  // namespace hb::saves
