#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefs.h"
#include "engine/data/Storage.h"
#include "engine/data/TextResources.h"
#include "engine/gfx/SpriteLibrary.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

std::vector<int> draws(Scene& s, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(s.random().range(0, 1 << 30));
  return out;
}

// Two games in one process, as a test or a tool may have them: neither sees the other's
// generator, art, sounds or voices.
TEST(SideBySideScenes, EachDrawsFromItsOwnSeed) {
  Scene a, b, again;
  a.random().seed(1);
  b.random().seed(2);
  again.random().seed(1);
  std::vector<int> fromA, fromAgain;
  // Interleaved: what one scene draws takes nothing from the sequence of another.
  for (int i = 0; i < 8; ++i) {
    fromA.push_back(a.random().range(0, 1 << 30));
    draws(b, 3);
    fromAgain.push_back(again.random().range(0, 1 << 30));
  }
  EXPECT_EQ(fromA, fromAgain);
  b.random().seed(2);
  EXPECT_NE(draws(b, 8), fromA);
}

// "Has anything moved?" is asked per scene: a move in one does not make the other's physics
// sync again.
TEST(SideBySideScenes, AMoveCountsOnlyInItsOwnScene) {
  Scene a, b;
  Object* inA = a.create("Mover");
  Object* inB = b.create("Still");
  unsigned long long before = b.transformEpoch();
  inA->setPosition({1, 2});
  EXPECT_GT(a.transformEpoch(), 0u);
  EXPECT_EQ(b.transformEpoch(), before);
  EXPECT_EQ(inB->transformEpoch(), before);
  inB->setPosition({3, 4});
  EXPECT_GT(b.transformEpoch(), before);
}

TEST(SideBySideScenes, ArtAndSoundLoadedInOneStayThere) {
  Scene a, b;
  a.service<SpriteLibrary>().add({"onlyInA", {1, 1}, {0.5f, 0.5f}, 8, {SpriteLayer{}}});
  SoundDef beep{"beepInA", 0.5f, 1, {SoundLayer{}}};
  a.service<SoundBank>().add(beep);
  EXPECT_TRUE(a.service<SpriteLibrary>().has("onlyInA"));
  EXPECT_FALSE(b.service<SpriteLibrary>().has("onlyInA"));
  EXPECT_TRUE(b.service<SpriteLibrary>().has("white"));  // each has the built-in ones
  EXPECT_FALSE(b.service<SoundBank>().defines("beepInA"));

  auto* speaker = a.create("Speaker")->addComponent<AudioPlayer>();
  speaker->clip = "beepInA";
  speaker->Play();
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_EQ(a.service<AudioMixer>().voiceCount(), 1u);
  EXPECT_EQ(b.service<AudioMixer>().voiceCount(), 0u);
  AudioPlayer::setGlobalMute(b, true);
  EXPECT_FALSE(AudioPlayer::globalMute(a));

  // The same clip name in the other scene is unknown there.
  Log::Capture log;
  auto* other = b.create("Speaker")->addComponent<AudioPlayer>();
  other->clip = "beepInA";
  other->Play();
  EXPECT_FALSE(other->isPlaying());
  EXPECT_TRUE(log.contains("no sound named 'beepInA'"));
}

TEST(SideBySideScenes, EachKeepsItsProgressInItsOwnFolder) {
  support::TempDir one, two;
  Scene a, b;
  Storage& storageA = a.service<Storage>();
  Storage& storageB = b.service<Storage>();
  ASSERT_TRUE(storageA.setFolder(one.path()));
  ASSERT_TRUE(storageB.setFolder(two.path()));
  a.service<Prefs>().setInt("AllCoins", 5);
  b.service<Prefs>().setInt("AllCoins", 9);
  EXPECT_TRUE(a.service<Prefs>().flush());
  EXPECT_TRUE(b.service<Prefs>().flush());
  EXPECT_EQ(a.service<Prefs>().getInt("AllCoins"), 5);
  std::string fileA = one.read(Prefs::kFileName), fileB = two.read(Prefs::kFileName);
  EXPECT_NE(fileA.find('5'), std::string::npos) << fileA;
  EXPECT_EQ(fileA.find('9'), std::string::npos) << fileA;
  EXPECT_NE(fileB.find('9'), std::string::npos) << fileB;
  EXPECT_EQ(fileB.find('5'), std::string::npos) << fileB;

  // A folder that stops taking writes is one game's problem, not the other's.
  Log::Capture log;
  storageA.setRenameGate([](const std::string&) { return false; });
  EXPECT_FALSE(storageA.write(storageA.pathOf("/Star.dat"), "stars"));
  EXPECT_TRUE(storageB.write(storageB.pathOf("/Star.dat"), "stars"));
  EXPECT_TRUE(storageA.savesFailed());
  EXPECT_FALSE(storageB.savesFailed());
  EXPECT_EQ(log.errors(), 1);
}

TEST(SideBySideScenes, ScenesHandedTheSameServicesShareThem) {
  Scene a;
  a.service<SpriteLibrary>().add({"shared", {1, 1}, {0.5f, 0.5f}, 8, {SpriteLayer{}}});
  a.service<TextResources>().setFolder("/nowhere");
  Scene b(a.sharedServices());
  EXPECT_TRUE(b.service<SpriteLibrary>().has("shared"));
  EXPECT_EQ(b.service<TextResources>().folder(), "/nowhere");
  EXPECT_NE(Scene().service<TextResources>().folder(), "/nowhere");
}

}  // namespace
}  // namespace hb
