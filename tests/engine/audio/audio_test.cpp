#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace hb;

namespace {

float peak(const std::vector<float>& v) {
  float m = 0;
  for (float x : v) m = std::max(m, std::fabs(x));
  return m;
}

// A scene of its own for each test: its mixer starts with no voices and unmuted.
struct AudioFixture : testing::Test {
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(bank.loadJson(R"({"sounds": [
      {"name": "t_beep", "duration": 0.25, "volume": 0.8,
       "layers": [{"wave": "square", "freq": 440, "freqEnd": 220, "attack": 0.01, "release": 0.05}]},
      {"name": "t_hit", "duration": 0.1,
       "layers": [{"wave": "noise", "smoothing": 0.5, "decay": 0.08, "sustain": 0}]}
    ]})",
                              &err))
        << err;
  }
  std::vector<float> mixFor(float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * SoundBank::kSampleRate), 0.0f);
    mixer.mix(out.data(), static_cast<int>(out.size()), SoundBank::kSampleRate);
    return out;
  }

  Scene s;
  SoundBank& bank = s.service<SoundBank>();
  AudioMixer& mixer = s.service<AudioMixer>();
};

}  // namespace

TEST_F(AudioFixture, SynthesisGivesTheRequestedDurationAndShape) {
  auto beep = bank.clip("t_beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->samples.size(), static_cast<size_t>(0.25 * SoundBank::kSampleRate));
  EXPECT_NEAR(beep->seconds(), 0.25f, 1e-4f);
  EXPECT_GT(peak(beep->samples), 0.3f);
  EXPECT_LE(peak(beep->samples), 1.0f);
  // The envelope starts and ends at silence (no clicks).
  EXPECT_LT(std::fabs(beep->samples.front()), 0.01f);
  EXPECT_LT(std::fabs(beep->samples.back()), 0.02f);
  // The same data makes the same noise every time.
  SoundDef d{"t_again", 0.1f, 1, {SoundLayer{SoundLayer::Wave::Noise}}};
  EXPECT_EQ(SoundBank::synthesise(d).samples, SoundBank::synthesise(d).samples);

  std::string err;
  EXPECT_FALSE(
      bank.loadJson(R"({"sounds": [{"name": "t_x", "layers": [{"wave": "bell"}]}]})", &err));
  EXPECT_NE(err.find("bell"), std::string::npos);
  EXPECT_FALSE(bank.loadJson(R"({"sounds": [{"name": "t_x", "duration": -1}]})", &err));
  EXPECT_FALSE(bank.clip("t_x"));
}

TEST_F(AudioFixture, PlayersAreHeardUnlessMutedAndEndOnTime) {
  Log::setEcho(false);
  auto* p = s.create("Speaker")->addComponent<AudioPlayer>();
  p->clip = "t_beep";
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  EXPECT_GT(peak(mixFor(0.1f)), 0.1f);
  // Global mute: silent, but the sound runs on and ends when it would have.
  AudioPlayer::setGlobalMute(s, true);
  EXPECT_EQ(peak(mixFor(0.1f)), 0.0f);
  EXPECT_TRUE(p->isPlaying());
  mixFor(0.1f);
  EXPECT_FALSE(p->isPlaying());
  AudioPlayer::setGlobalMute(s, false);

  // A muted looping player keeps its place; unmuting makes it heard again.
  p->loop = true;
  p->mute = true;
  p->Play();
  EXPECT_EQ(peak(mixFor(0.5f)), 0.0f);
  EXPECT_TRUE(p->isPlaying());
  p->SetMute(false);
  EXPECT_GT(peak(mixFor(0.1f)), 0.1f);
  // Playing again restarts the one voice; stopping and disabling silence it.
  p->Play();
  EXPECT_EQ(mixer.voiceCount(), 1u);
  p->object().setActive(false);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(peak(mixFor(0.1f)), 0.0f);

  // Half the pitch lasts twice as long; without a device the loop advances voices by time.
  auto* slow = s.create("Slow")->addComponent<AudioPlayer>();
  slow->clip = "t_hit";
  slow->pitch = 0.5f;
  slow->Play();
  mixer.advance(0.15f, SoundBank::kSampleRate);
  EXPECT_TRUE(slow->isPlaying());
  mixer.advance(0.06f, SoundBank::kSampleRate);
  EXPECT_FALSE(slow->isPlaying());

  Log::Capture log;
  slow->clip = "nothing";
  slow->Play();
  EXPECT_TRUE(log.contains("no sound named 'nothing'"));
  EXPECT_FALSE(slow->isPlaying());
}
