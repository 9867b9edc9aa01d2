#include "progression/SaveSystem.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Storage.h"
#include "progression/Cotsume.h"
#include "progression/Power.h"
#include "progression/PowerUI.h"
#include "progression/Quest.h"
#include "progression/QuestControllerUI.h"
#include "progression/SkinUI.h"
#include "progression/Weapon.h"
#include "progression/WeaponStoreUI.h"

namespace hb {

namespace {

// Paths whose undecodable content has been reported; the owners load each file several times
// at start, and one line per damaged file is enough.
std::set<std::string>& reported() {
  static std::set<std::string> paths;
  return paths;
}

template <class R>
void write(Scene& scene, std::string_view file, const R& record) {
  Storage& storage = scene.service<Storage>();
  std::string path = SaveSystem::pathOf(storage, file);
  auto bytes = saves::encodeRecord(record);
  if (!bytes) {
    Log::error("Save File Not Written in " + path + ": " + bytes.error());
    return;
  }
  std::optional<std::string> old = Storage::read(path, SaveSystem::kMaxFileBytes);
  // Some owners save every frame of a screen (the quests while the victory face shows): a file
  // that already holds these bytes is left alone instead of being replaced and synced again.
  if (old && *old == *bytes) {
    reported().erase(path);
    return;
  }
  // The file being replaced becomes the last good copy, unless it is damaged itself: a copy
  // that loads is worth more than the newest one that does not.
  if (old && saves::decodeAs<R>(*old)) storage.keepCopy(path);
  // A failing write is logged by Storage, once until a write succeeds again.
  if (storage.write(path, *bytes)) reported().erase(path);
}

template <class R>
std::optional<R> read(Storage& storage, std::string_view file) {
  std::string path = SaveSystem::pathOf(storage, file);
  if (!Storage::exists(path)) {
    Log::error("Save File Not Found in " + path);
    return std::nullopt;
  }
  // The record of the last file that decoded: the save's, or its copy's when it is damaged.
  std::optional<R> record;
  auto decodes = [&](std::string_view bytes, std::string* why) {
    auto r = saves::decodeAs<R>(bytes);
    if (!r) {
      *why = r.error();
      return false;
    }
    record = std::move(r).value();
    return true;
  };
  Storage::CheckedRead got = storage.readChecked(path, SaveSystem::kMaxFileBytes, decodes);
  using Status = Storage::CheckedRead::Status;
  if (got.status == Status::Good) {
    reported().erase(path);
    return record;
  }
  if (got.status == Status::Missing) return std::nullopt;  // gone since exists() looked
  // A damaged file without a good copy counts as a missing one: the assets keep their values.
  if (reported().insert(path).second) {
    std::string what = "Save File Not Readable in " + path + ": " + got.problem;
    if (got.status == Status::Restored)
      what += "; restored from its last good copy " + got.restoredFrom;
    if (!got.keptAs.empty()) what += "; the damaged file was kept as " + got.keptAs;
    Log::error(what);
  }
  if (got.status == Status::Restored) return record;
  return std::nullopt;
}

}  // namespace

std::string SaveSystem::pathOf(Storage& storage, std::string_view file) {
  return storage.folder() + std::string(file);
}
std::string SaveSystem::pathOf(Scene& scene, std::string_view file) {
  return pathOf(scene.service<Storage>(), file);
}

bool SaveSystem::fileExists(Storage& storage, std::string_view file) {
  return Storage::exists(pathOf(storage, file));
}
bool SaveSystem::fileExists(Scene& scene, std::string_view file) {
  return fileExists(scene.service<Storage>(), file);
}

saves::WeaponData SaveSystem::weaponDataOf(const WeaponStoreUI& owner) {
  saves::WeaponData data;
  for (const Weapon* w : owner.weapon) {
    if (!w) continue;
    data.W.push_back({w->id, w->checkBuy, w->checkUse, w->damage, w->skillDamage});
  }
  return data;
}

saves::SkinData SaveSystem::skinDataOf(const SkinUI& owner) {
  saves::SkinData data;
  for (const Cotsume* c : owner.cotsume) {
    if (!c) continue;
    data.W.push_back({c->id, c->HP, c->checkBuy, c->checkUse});
  }
  return data;
}

saves::PowerData SaveSystem::powerDataOf(const PowerUI& owner) {
  saves::PowerData data;
  for (const Power* p : owner.power) {
    if (!p) continue;
    data.P.push_back({p->id, p->amount});
  }
  return data;
}

saves::QuestData SaveSystem::questDataOf(const QuestControllerUI& owner) {
  saves::QuestData data;
  for (const Quest* q : owner.quest) {
    if (!q) continue;
    data.Q.push_back({q->id, q->number, q->nowDay, q->checkClaim, q->checkReceived});
  }
  return data;
}

saves::SettingData SaveSystem::settingDataOf(const SettingOwner& owner) {
  return owner.settingRecord();
}

saves::StarData SaveSystem::starDataOf(const StarOwner& owner) {
  return owner.starRecord();
}

void SaveSystem::SaveWeapon(const WeaponStoreUI& owner) {
  write(owner.scene(), kWeaponFile, weaponDataOf(owner));
}
std::optional<saves::WeaponData> SaveSystem::LoadWeapon(Storage& storage) {
  return read<saves::WeaponData>(storage, kWeaponFile);
}
std::optional<saves::WeaponData> SaveSystem::LoadWeapon(Scene& scene) {
  return LoadWeapon(scene.service<Storage>());
}
void SaveSystem::SaveSkin(const SkinUI& owner) {
  write(owner.scene(), kSkinFile, skinDataOf(owner));
}
std::optional<saves::SkinData> SaveSystem::LoadSkin(Storage& storage) {
  return read<saves::SkinData>(storage, kSkinFile);
}
std::optional<saves::SkinData> SaveSystem::LoadSkin(Scene& scene) {
  return LoadSkin(scene.service<Storage>());
}
void SaveSystem::SavePower(const PowerUI& owner) {
  write(owner.scene(), kPowerFile, powerDataOf(owner));
}
std::optional<saves::PowerData> SaveSystem::LoadPower(Storage& storage) {
  return read<saves::PowerData>(storage, kPowerFile);
}
std::optional<saves::PowerData> SaveSystem::LoadPower(Scene& scene) {
  return LoadPower(scene.service<Storage>());
}
void SaveSystem::SaveQuest(const QuestControllerUI& owner) {
  write(owner.scene(), kQuestFile, questDataOf(owner));
}
std::optional<saves::QuestData> SaveSystem::LoadQuest(Storage& storage) {
  return read<saves::QuestData>(storage, kQuestFile);
}
std::optional<saves::QuestData> SaveSystem::LoadQuest(Scene& scene) {
  return LoadQuest(scene.service<Storage>());
}
void SaveSystem::SaveSetting(Scene& scene, const SettingOwner& owner) {
  write(scene, kSettingFile, settingDataOf(owner));
}
std::optional<saves::SettingData> SaveSystem::LoadSetting(Storage& storage) {
  return read<saves::SettingData>(storage, kSettingFile);
}
std::optional<saves::SettingData> SaveSystem::LoadSetting(Scene& scene) {
  return LoadSetting(scene.service<Storage>());
}
void SaveSystem::SaveStar(Scene& scene, const StarOwner& owner) {
  write(scene, kStarFile, starDataOf(owner));
}
std::optional<saves::StarData> SaveSystem::loadStar(Storage& storage) {
  return read<saves::StarData>(storage, kStarFile);
}
std::optional<saves::StarData> SaveSystem::loadStar(Scene& scene) {
  return loadStar(scene.service<Storage>());
}

}  // namespace hb
