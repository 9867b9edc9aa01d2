#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "progression/SaveRecords.h"

namespace hb {

class Scene;
class Storage;
class WeaponStoreUI;
class SkinUI;
class PowerUI;
class QuestControllerUI;

/// The six save files in the persistent data folder. A save rebuilds the record from its
/// owner component and replaces the file atomically, so a crash mid-save leaves the previous
/// file whole; the file it replaces, when that loads, is kept as "<file>.bak". A load returns
/// the record, or nothing when the file is missing (logged "Save File Not Found in " + path).
/// A file that cannot be decoded, holds another record or is larger than kMaxFileBytes is
/// damaged: it is kept aside as "<file>.damaged" and its last good copy is restored in its
/// place; without one the load returns nothing. Each damaged file is logged once, until a save
/// or a good load of it.
/// Files go to the data folder of the scene's Storage (the owner's scene, or the one given).
class SaveSystem {
 public:
  /// The owners of the settings and the stars sit above the save system (the settings screen,
  /// the level grid's star keeper): they hand over their records through these.
  class SettingOwner {
   public:
    virtual ~SettingOwner() = default;
    virtual saves::SettingData settingRecord() const = 0;
  };
  class StarOwner {
   public:
    virtual ~StarOwner() = default;
    virtual saves::StarData starRecord() const = 0;
  };

  static constexpr const char* kWeaponFile = "/Weapon.dat";
  static constexpr const char* kSkinFile = "/Skin.dat";
  static constexpr const char* kPowerFile = "/Power.dat";
  static constexpr const char* kQuestFile = "/Quest.dat";
  static constexpr const char* kSettingFile = "/Setting.dat";
  static constexpr const char* kStarFile = "/Star.dat";
  /// Larger files are damaged, not read: the biggest record (44 weapons) takes some 5 KiB.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  static void SaveWeapon(const WeaponStoreUI& owner);
  static std::optional<saves::WeaponData> LoadWeapon(Scene& scene);
  static std::optional<saves::WeaponData> LoadWeapon(Storage& storage);
  static void SaveSkin(const SkinUI& owner);
  static std::optional<saves::SkinData> LoadSkin(Scene& scene);
  static std::optional<saves::SkinData> LoadSkin(Storage& storage);
  static void SavePower(const PowerUI& owner);
  static std::optional<saves::PowerData> LoadPower(Scene& scene);
  static std::optional<saves::PowerData> LoadPower(Storage& storage);
  static void SaveQuest(const QuestControllerUI& owner);
  static std::optional<saves::QuestData> LoadQuest(Scene& scene);
  static std::optional<saves::QuestData> LoadQuest(Storage& storage);
  /// The settings and the stars are saved into the data folder of `scene` (their owner's).
  static void SaveSetting(Scene& scene, const SettingOwner& owner);
  static std::optional<saves::SettingData> LoadSetting(Scene& scene);
  static std::optional<saves::SettingData> LoadSetting(Storage& storage);
  static void SaveStar(Scene& scene, const StarOwner& owner);
  static std::optional<saves::StarData> loadStar(Scene& scene);
  static std::optional<saves::StarData> loadStar(Storage& storage);

  /// The records as built from their owners, in the order of the owners' arrays.
  static saves::WeaponData weaponDataOf(const WeaponStoreUI& owner);
  static saves::SkinData skinDataOf(const SkinUI& owner);
  static saves::PowerData powerDataOf(const PowerUI& owner);
  static saves::QuestData questDataOf(const QuestControllerUI& owner);
  static saves::SettingData settingDataOf(const SettingOwner& owner);
  static saves::StarData starDataOf(const StarOwner& owner);

  /// The scene's data folder path followed by the file's literal name.
  static std::string pathOf(Scene& scene, std::string_view file);
  static bool fileExists(Scene& scene, std::string_view file);
  static std::string pathOf(Storage& storage, std::string_view file);
  static bool fileExists(Storage& storage, std::string_view file);
};

}  // namespace hb
