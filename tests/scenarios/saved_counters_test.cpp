// A quest file whose counters sit at the top of their range, played through a won level: every
// counted event (kills, head hits, the power used, the win) leaves its counter at INT_MAX, and
// the quest file written on the victory frames still decodes.
//
// The fixture was made with the save tool from the JSON beside it:
//   cd tests/fixtures/saves && hingebrawl-save write quest-counters-max.json quest-counters-max.dat
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Storage.h"
#include "progression/SaveRecords.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMax = 2147483647;

TEST(SavedCounters, AQuestFileAtIntMaxKeepsItsCountersThroughAVictory) {
  hb::Log::setEcho(false);
  hb::Log::Capture log;
  hb::support::TempDir data("hb-counters");
  const std::string dir = data.path(), summary = dir + "/summary.json";
  fs::copy_file(std::string(HB_TEST_FIXTURES) + "/saves/quest-counters-max.dat",
                dir + "/Quest.dat");
  // Seed 1: the bot wins with 3 kills, head hits and one power used.
  hb::support::ProgramRun run =
      hb::support::runProgram({"--headless", "--autoplay", "--level", "1", "--frames", "18000",
                               "--seed", "1", "--summary", summary, "--data-dir", dir});
  ASSERT_EQ(run.code, 0) << run.err;
  std::string why;
  auto s = hb::json::readFile(summary, &why);
  ASSERT_TRUE(s) << why;
  ASSERT_EQ((*s)["result"].asString(), "victory") << run.out;
  EXPECT_EQ((*s)["kills"].asNumber(), 3);

  auto bytes = hb::Storage::read(dir + "/Quest.dat");
  ASSERT_TRUE(bytes);
  auto quests = hb::saves::decodeAs<hb::saves::QuestData>(*bytes);
  ASSERT_TRUE(quests.ok()) << quests.error();
  std::map<std::string, int> number;
  for (const auto& q : quests->Q) number[q.id.value_or("")] = q.number;
  // "kill" started one below the top: the first kill still counts, the next two are held.
  for (const char* id : {"win", "kill", "head", "power", "pickup", "spin"})
    EXPECT_EQ(number[id], kMax) << id;
}

}  // namespace
