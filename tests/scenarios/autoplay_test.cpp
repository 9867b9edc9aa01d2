// The player bot plays Beginner level 1 from the command line, with the on-screen controls only:
// over seeds 1..10 most matches are won within five simulated minutes, and each summary
// shows the victory with its coins and stars.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

struct Played {
  int code = 0;
  std::string out;
  hb::Value summary;
};

/// One headless autoplay run in a fresh data folder.
Played play(int seed) {
  Played p;
  hb::support::TempDir data("hb-autoplay");
  std::string dir = data.path(), file = dir + "/summary.json";
  hb::support::ProgramRun run = hb::support::runProgram(
      {"--headless", "--autoplay", "--level", "1", "--frames", std::to_string(5 * 60 * 60),
       "--seed", std::to_string(seed), "--summary", file, "--data-dir", dir});
  p.code = run.code;
  p.out = run.out + run.err;
  std::string why;
  if (auto v = hb::json::readFile(file, &why)) p.summary = *v;
  return p;
}

TEST(Autoplay, TheBotWinsBeginnerOneForMostSeeds) {
  hb::Log::setEcho(false);
  hb::Log::Capture log;
  int won = 0;
  for (int seed = 1; seed <= 10; ++seed) {
    Played p = play(seed);
    ASSERT_EQ(p.code, 0) << "seed " << seed << ": " << p.out;
    const hb::Value& s = p.summary;
    std::string result = s["result"].asString();
    std::cout << "seed " << seed << ": " << p.out;
    // The run ends two seconds after the verdict, so the frame count tells when it came.
    if (result != "victory") continue;
    ++won;
    EXPECT_EQ(s["kills"].asNumber(), 3) << "seed " << seed;
    // Coins: 2 a kill, the best combo, 5 a head hit and the level's bonus of 5.
    EXPECT_GE(s["coins"].asNumber(), 2 * 3 + 1 + 5) << "seed " << seed;
    EXPECT_GE(s["stars"].asNumber(), 1) << "seed " << seed;
    EXPECT_LT(s["frames"].asNumber(), 5 * 60 * 60) << "seed " << seed;
    EXPECT_NE(p.out.find("result=victory"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("coins="), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("stars="), std::string::npos) << p.out;
  }
  std::cout << "the bot won " << won << " of 10 seeds\n";
  EXPECT_GE(won, 6) << "the bot won " << won << " of 10 seeds";
}

TEST(Autoplay, WithoutTheFlagNoBotPlaysAndTheRunLastsItsFrames) {
  hb::Log::setEcho(false);
  hb::Log::Capture log;
  hb::support::TempDir data("hb-autoplay");
  hb::support::ProgramRun run = hb::support::runProgram(
      {"--headless", "--level", "1", "--frames", "600", "--seed", "1", "--data-dir", data.path()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("frames=600 "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("result=running kills=0"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("bot."), std::string::npos) << run.out;
}

}  // namespace
