#include "progression/StoredPrefs.h"

#include "engine/data/Prefs.h"

namespace hb {

int StoredPrefs::IntKey::get() const {
  return Prefs::getInt(name);
}
void StoredPrefs::IntKey::set(int value) const {
  Prefs::setInt(name, value);
}
bool StoredPrefs::IntKey::exists() const {
  return Prefs::hasKey(name);
}
void StoredPrefs::IntKey::remove() const {
  Prefs::deleteKey(name);
}

std::string StoredPrefs::StringKey::get() const {
  return Prefs::getString(name);
}
void StoredPrefs::StringKey::set(std::string_view value) const {
  Prefs::setString(name, value);
}
bool StoredPrefs::StringKey::exists() const {
  return Prefs::hasKey(name);
}
void StoredPrefs::StringKey::remove() const {
  Prefs::deleteKey(name);
}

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
