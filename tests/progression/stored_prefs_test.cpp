/*
 * Pins the names and value types of the stored preferences, then writes some through their typed
 * keys, restarts the store and reads them back, so a renamed or retyped key or a lost write fails
 * here.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "progression/StoredPrefs.h"
#include "save_folder.h"

namespace hb::testing {
namespace {

using StoredPrefsTest = SaveFolderTest;

TEST_F(StoredPrefsTest, EveryKeyHasItsTypeReadsEmptyWhenAbsentAndSurvivesARestart) {
  using T = StoredPrefs::Type;
  // Compared as a whole map, so a preference added to StoredPrefs fails the test until it is
  // listed here too.
  const std::map<std::string, T> expected{{"AllCoins", T::Int},
                                          {"rate", T::String},
                                          {"like", T::String},
                                          {"videoStore", T::Int},
                                          {"CountVideo", T::Int},
                                          {"level", T::Int},
                                          {"numberVideo", T::Int},
                                          {"numberVideoTurn", T::Int},
                                          {"firstGame", T::String},
                                          {"LastRewardTime", T::String},
                                          {"LastReward", T::Int},
                                          {"LastPackage", T::Int},
                                          {"TimedRewardsTime", T::String},
                                          {"GDPRSET", T::Int}};
  std::map<std::string, T> got;
  // Keyed by name: if two entries shared one, the later type would overwrite the earlier
  // unnoticed.
  for (const auto& k : StoredPrefs::all()) got[std::string(k.name)] = k.type;
  EXPECT_EQ(got, expected);

  // An absent int reads as 0, the same as a stored 0; exists() tells them apart.
  EXPECT_FALSE(StoredPrefs::level.exists(prefs()));
  EXPECT_EQ(StoredPrefs::level.get(prefs()), 0);
  EXPECT_EQ(StoredPrefs::firstGame.get(prefs()), "");
  StoredPrefs::AllCoins.set(prefs(), 1234);
  StoredPrefs::LastRewardTime.set(prefs(), "2026-12-22T10:00:00.0000000+00:00");
  StoredPrefs::rate.set(prefs(), "true");
  // Removed after being set, so the last check shows that a removal also outlives the restart.
  StoredPrefs::rate.remove(prefs());
  restartPrefs();
  EXPECT_EQ(StoredPrefs::AllCoins.get(prefs()), 1234);
  EXPECT_EQ(StoredPrefs::LastRewardTime.get(prefs()), "2026-12-22T10:00:00.0000000+00:00");
  EXPECT_FALSE(StoredPrefs::rate.exists(prefs()));
}

}  // namespace
}  // namespace hb::testing
