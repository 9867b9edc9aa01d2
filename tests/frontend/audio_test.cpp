/*
 * Drives the named-sound manager, and the components that play through it, on a bare scene with
 * four short test clips. A test builds a manager, runs a frame so that its entries get their
 * players, then calls by name and reads the state of those players. Audio::instance is static, so
 * the test that needs no manager first checks that it is empty.
 */
#include "frontend/Audio.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "frontend/ActivelAudioEffect2.h"
#include "frontend/AudioUI.h"
#include "frontend/activelAudioEffect.h"

namespace {

using namespace hb;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // The fixed seed makes the random volumes and pitches the same on every run.
    scene.random().seed(3);
    for (const char* n : {"ori", "beep", "boop", "hum"}) {
      SoundDef d;
      d.name = std::string("audiotest_") + n;
      // Half a second outlasts the few frames run here, so a started clip is still playing when it
      // is checked.
      d.duration = 0.5f;
      d.layers.push_back({});
      scene.service<SoundBank>().add(d);
    }
  }
  Sound entry(const char* name, const char* clip, bool loop = false) {
    Sound s;
    s.name = name;
    s.clip = std::string("audiotest_") + clip;
    s.loop = loop;
    return s;
  }
  /// A manager with entries ori, beep, hum (looping) and a second "beep" playing boop.
  Audio* manager(const char* name = "AudioManager") {
    Audio* a = scene.create(name)->addComponent<Audio>();
    // The tests address entries by index, so this order matters: 0 is ori, 1 the first beep, 2 hum
    // and 3 the second beep.
    a->sounds = {entry("ori", "ori"), entry("beep", "beep"), entry("hum", "hum", true),
                 entry("beep", "boop")};
    return a;
  }
  // Call this after a frame has run, because the entries get their players only when the manager
  // starts.
  AudioPlayer* player(Audio* a, size_t i) { return a->sounds[i].source.get(); }
  void frame() { scene.frame(1 / 60.f); }

  Scene scene;
  Log::Capture log;
};

TEST_F(AudioTest, StartGivesEveryEntryItsPlayerAndPlaysOri) {
  Audio* a = manager();
  EXPECT_EQ(Audio::instance.get(), a);
  frame();
  ASSERT_EQ(a->object().childCount(), 4u);
  EXPECT_EQ(a->object().child(0)->name, "Sound_0_ori");
  EXPECT_EQ(a->object().child(2)->name, "Sound_2_hum");
  // The entry shares its name with entry 1 but still gets a player with its own clip.
  EXPECT_EQ(player(a, 3)->clip, "audiotest_boop");
  EXPECT_TRUE(player(a, 0)->isPlaying());
  EXPECT_FALSE(player(a, 1)->isPlaying());
}

TEST_F(AudioTest, NamesAreLookedUpFirstMatchWinsUnknownIgnored) {
  Audio* a = manager();
  frame();
  a->PlaySound("beep");
  EXPECT_TRUE(player(a, 1)->isPlaying());
  EXPECT_FALSE(player(a, 3)->isPlaying());
  a->StopSound("beep");
  EXPECT_FALSE(player(a, 1)->isPlaying());
  // The count taken here lets the two unknown names be shown to start no voice and end none.
  size_t voices = scene.service<AudioMixer>().voiceCount();
  a->PlaySound("nothing");
  a->StopSound("nothing");
  EXPECT_EQ(scene.service<AudioMixer>().voiceCount(), voices);
  EXPECT_EQ(log.errors(), 0);
}

TEST_F(AudioTest, EveryPlayRestartsWithFreshVolumeAndPitchInsideTheRanges) {
  Audio* a = manager();
  frame();
  size_t voices = scene.service<AudioMixer>().voiceCount();
  std::vector<float> volumes;
  for (int i = 0; i < 20; ++i) {
    a->PlaySound("hum");
    AudioPlayer* p = player(a, 2);
    EXPECT_TRUE(p->loop);
    // The bounds are 5 percent either side of 0.7 for the volume and of 1 for the pitch, with a
    // little slack for float rounding.
    EXPECT_GE(p->volume, 0.665f - 1e-5f);
    EXPECT_LE(p->volume, 0.735f + 1e-5f);
    EXPECT_GE(p->pitch, 0.95f - 1e-5f);
    EXPECT_LE(p->pitch, 1.05f + 1e-5f);
    volumes.push_back(p->volume);
  }
  EXPECT_EQ(scene.service<AudioMixer>().voiceCount(), voices + 1);  // one entry, one voice
  EXPECT_NE(volumes.front(), volumes.back());

  // With both random ranges at 0 the player must get the entry's volume and pitch exactly.
  a->sounds[1].randomVolum = 0;
  a->sounds[1].randomPitch = 0;
  a->sounds[1].volume = 0.4f;
  a->sounds[1].pitch = 1.3f;
  a->PlaySound("beep");
  EXPECT_FLOAT_EQ(player(a, 1)->volume, 0.4f);
  EXPECT_FLOAT_EQ(player(a, 1)->pitch, 1.3f);
}

TEST_F(AudioTest, TurningMusicOffMutesEverythingUntilItIsTurnedOn) {
  Audio* a = manager();
  frame();
  a->PlaySound("hum");
  a->TurnOffMusic();
  for (size_t i = 0; i < a->sounds.size(); ++i) EXPECT_TRUE(player(a, i)->mute) << i;
  EXPECT_TRUE(player(a, 2)->isPlaying());  // a muted loop keeps running
  a->PlaySound("beep");                    // started while muted: silent
  EXPECT_TRUE(player(a, 1)->mute);
  a->TurnOnMusic();
  for (size_t i = 0; i < a->sounds.size(); ++i) EXPECT_FALSE(player(a, i)->mute) << i;
}

TEST_F(AudioTest, ASecondManagerIsRefusedButKeepsItsOwnPlayers) {
  Audio* first = manager("First");
  Audio* second = manager("Second");
  EXPECT_EQ(log.count("More than one AudioManager in the scene"), 1);
  EXPECT_EQ(Audio::instance.get(), first);
  frame();
  EXPECT_EQ(second->object().childCount(), 4u);
  // The refused manager still starts its own ori, although Audio::instance stays with the first.
  EXPECT_TRUE(player(second, 0)->isPlaying());
}

TEST_F(AudioTest, ButtonAndEffectSoundsGoThroughTheManager) {
  Audio* a = manager();
  auto* ui = scene.create("Button")->addComponent<AudioUI>();
  ui->nameAudio1 = "beep";
  auto* once = scene.create("Effect")->addComponent<activelAudioEffect>();
  once->nameAudio = "beep";
  auto* lasting = scene.create("Panel")->addComponent<ActivelAudioEffect2>();
  lasting->nameAudio = "hum";
  frame();
  EXPECT_TRUE(player(a, 1)->isPlaying());
  EXPECT_TRUE(player(a, 2)->isPlaying());
  // Stopping the beep first means that only the click can make the next check pass.
  a->StopSound("beep");
  ui->onClick();
  EXPECT_TRUE(player(a, 1)->isPlaying());
  // Hiding the panel has to stop the looping hum, which would not end by itself.
  lasting->object().setActive(false);
  EXPECT_FALSE(player(a, 2)->isPlaying());
  EXPECT_EQ(log.errors(), 0);
}

TEST_F(AudioTest, WithoutAManagerEachCallerLogsItsOwnLine) {
  ASSERT_FALSE(Audio::instance);
  scene.create("Button")->addComponent<AudioUI>()->nameAudio1 = "beep";
  scene.create("Effect")->addComponent<activelAudioEffect>()->nameAudio = "beep";
  auto* lasting = scene.create("Panel")->addComponent<ActivelAudioEffect2>();
  lasting->nameAudio = "hum";
  frame();
  lasting->object().setActive(false);
  // By now the panel has been shown and hidden and the button clicked, so all three components
  // have run without a manager before the lines are counted.
  scene.findByName("Button")->getComponent<AudioUI>()->onClick();
  EXPECT_EQ(log.count("No found any Source"), 1);
  EXPECT_EQ(log.count("No found Audio Manager"), 2);
}

}  // namespace
