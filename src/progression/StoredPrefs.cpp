/*
 * Gives typed access to the stored preferences through key objects that carry their own name. The
 * overloads taking a Scene fetch its Prefs service and forward to those taking Prefs, so the
 * actual reads and writes happen in one place per operation. A separate table lists the keys with
 * their types.
 */
#include "progression/StoredPrefs.h"

#include "engine/core/Scene.h"
#include "engine/data/Prefs.h"

namespace hb {

int StoredPrefs::IntKey::get(Prefs& prefs) const {
  return prefs.getInt(name);
}
void StoredPrefs::IntKey::set(Prefs& prefs, int value) const {
  prefs.setInt(name, value);
}
bool StoredPrefs::IntKey::exists(Prefs& prefs) const {
  return prefs.hasKey(name);
}
void StoredPrefs::IntKey::remove(Prefs& prefs) const {
  prefs.deleteKey(name);
}
int StoredPrefs::IntKey::get(Scene& scene) const {
  return get(scene.service<Prefs>());
}
void StoredPrefs::IntKey::set(Scene& scene, int value) const {
  set(scene.service<Prefs>(), value);
}
bool StoredPrefs::IntKey::exists(Scene& scene) const {
  return exists(scene.service<Prefs>());
}
void StoredPrefs::IntKey::remove(Scene& scene) const {
  remove(scene.service<Prefs>());
}

// The text is returned as a string of its own, so a caller may keep it after the key is changed or
// removed.
std::string StoredPrefs::StringKey::get(Prefs& prefs) const {
  return prefs.getString(name);
}
void StoredPrefs::StringKey::set(Prefs& prefs, std::string_view value) const {
  prefs.setString(name, value);
}
bool StoredPrefs::StringKey::exists(Prefs& prefs) const {
  return prefs.hasKey(name);
}
void StoredPrefs::StringKey::remove(Prefs& prefs) const {
  prefs.deleteKey(name);
}
std::string StoredPrefs::StringKey::get(Scene& scene) const {
  return get(scene.service<Prefs>());
}
void StoredPrefs::StringKey::set(Scene& scene, std::string_view value) const {
  set(scene.service<Prefs>(), value);
}
bool StoredPrefs::StringKey::exists(Scene& scene) const {
  return exists(scene.service<Prefs>());
}
void StoredPrefs::StringKey::remove(Scene& scene) const {
  remove(scene.service<Prefs>());
}

// Built once, on the first call, and alive until the program ends, so the reference may be kept. A
// new key must be added here by hand and the size raised in the declaration, this signature and
// the table: too many entries do not compile, while too few leave blank ones at the end.
const std::array<StoredPrefs::KeyInfo, 14>& StoredPrefs::all() {
  auto i = [](const IntKey& k) { return KeyInfo{k.name, Type::Int, k.absenceMatters}; };
  auto s = [](const StringKey& k) { return KeyInfo{k.name, Type::String, k.absenceMatters}; };
  static const std::array<KeyInfo, 14> table{
      i(AllCoins),         s(rate),           s(like),        i(videoStore),
      i(CountVideo),       i(level),          i(numberVideo), i(numberVideoTurn),
      s(firstGame),        s(LastRewardTime), i(LastReward),  i(LastPackage),
      s(TimedRewardsTime), i(GDPRSET)};
  return table;
}

}  // namespace hb
