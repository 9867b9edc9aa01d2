/*
 * Pins down the replay text format from several sides: the parser against a hand-written sample,
 * the writer against the reader, and the program's refusals around --replay. Most damaged cases
 * are the good sample with one piece replaced, so they depend on its exact wording and line order.
 * Parsing and reading give an empty result on refusal and put the reason in the string passed by
 * pointer; App::run turns such a refusal into exit code 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/Replay.h"
#include "app/ReplayWriter.h"
#include "engine/core/Log.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

const std::string kGood =
    "hingebrawl-replay 1\n"
    "option --scene=headless\n"
    "option --seed=3\n"
    "save Quest.dat 00ff7a\n"
    "frame 1 0.016666668\n"
    "screen 1280 640\n"
    "event down 1 640 320.5\n"
    "event key-down Space\n"
    "frame 2 0.25\n"
    "frame 3 0\n"
    "screen 800 400\n"
    "end 3 0123456789abcdef\n";

TEST(ReplayFile, ReadsOptionsSavesFramesAndTheEnd) {
  std::string why;
  auto r = Replay::parse(kGood, &why);
  ASSERT_TRUE(r) << why;
  EXPECT_EQ(r->options, (std::vector<std::string>{"--scene=headless", "--seed=3"}));
  ASSERT_EQ(r->saves.count("Quest.dat"), 1u);
  // The length is given because the first byte is zero, which would otherwise end the string at
  // once.
  EXPECT_EQ(r->saves.at("Quest.dat"), std::string("\x00\xff\x7a", 3));
  ASSERT_EQ(r->frames.size(), 3u);
  // The comparison is exact on purpose: the decimal text must give back the very same float.
  EXPECT_EQ(r->frames[0].dt, 0.016666668f);
  EXPECT_EQ(r->frames[0].events.size(), 2u);
  EXPECT_EQ(r->frames[0].events[0].pos.y, 320.5f);
  // The window size carries over to the frames without a screen line.
  ASSERT_TRUE(r->frames[1].screen);
  EXPECT_EQ(r->frames[1].screen->x, 1280);
  EXPECT_EQ(r->frames[2].screen->y, 400);
  ASSERT_TRUE(r->end);
  EXPECT_EQ(r->end->frames, 3);
  EXPECT_EQ(r->end->hash, 0x0123456789abcdefull);

  // A run that stopped abruptly has no end line, and plays all the same.
  auto cut = Replay::parse(kGood.substr(0, kGood.find("end ")), &why);
  ASSERT_TRUE(cut) << why;
  EXPECT_FALSE(cut->end);
  EXPECT_EQ(cut->frames.size(), 3u);
}

TEST(ReplayFile, WhatTheWriterWritesReadsBack) {
  support::TempDir dir;
  std::string why;
  {
    // The writer lives in a block of its own, so it is closed and destroyed before the file is
    // read back.
    auto w = ReplayWriter::open(dir / "r.replay", {"--seed=9", "--autoplay"},
                                {{"Star.dat", std::string("\x01\x00\xfe", 3)}}, &why);
    ASSERT_TRUE(w) << why;
    FrameInput f;
    f.dt = 0.1f;
    f.events = {InputEvent::padAxis(2, PadAxis::RightX, -0.3f)};
    w->frame(f, {1920, 1080});
    // The same input object serves all three frames; without this the stick event would be
    // recorded again in the later ones.
    f.events.clear();
    f.dt = 1e-5f;
    w->frame(f, {1920, 1080});
    w->frame(f, {1000, 500});
    w->end(0xfeedull);
    EXPECT_TRUE(w->close());
  }
  auto r = Replay::read(dir / "r.replay", &why);
  ASSERT_TRUE(r) << why;
  EXPECT_EQ(r->options[1], "--autoplay");
  EXPECT_EQ(r->saves.at("Star.dat"), std::string("\x01\x00\xfe", 3));
  ASSERT_EQ(r->frames.size(), 3u);
  EXPECT_EQ(r->frames[0].dt, 0.1f);
  EXPECT_EQ(r->frames[0].events[0].value, -0.3f);
  EXPECT_EQ(r->frames[1].dt, 1e-5f);
  EXPECT_EQ(r->frames[2].screen->x, 1000);
  EXPECT_EQ(r->end->hash, 0xfeedull);
  // The size is written when it changes only.
  std::string text = dir.read("r.replay");
  // The first and last matches coincide, so there is no second copy of the line although two
  // frames had that size.
  EXPECT_EQ(text.find("screen 1920 1080"), text.rfind("screen 1920 1080"));
}

TEST(ReplayFile, RefusesDamagedFilesWithTheLine) {
  // Changes the first match only. The piece must occur in the sample: if it does not,
  // std::string::replace throws out_of_range, so a case cannot go on with undamaged text.
  auto replace = [](std::string from, std::string to) {
    std::string s = kGood;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string text;
    const char* why;
  };
  // Frame times of -1, nan and 11 are refused, while the sample's 0 and 0.25 are accepted.
  // Removing the last character takes only the final newline, which is enough to count as cut off.
  // The extra "screen 1 1" lands before frame 3's own screen line and so makes two. The case with
  // a zero byte passes its length, 15 visible characters plus the zero, or the string would end
  // before it.
  const Case cases[] = {
      {"", "empty"},
      {"hello\n", "not a hingebrawl replay"},
      {replace("replay 1", "replay 2"), "replay format '2' is not the one"},
      {kGood.substr(0, kGood.size() - 1), "line 12: cut off in the middle"},
      {replace("frame 2", "frame 4"), "line 9: frame 4 where frame 2 comes next"},
      {replace("frame 1 0.016666668", "frame 1 -1"), "frame time '-1'"},
      {replace("frame 1 0.016666668", "frame 1 nan"), "frame time 'nan'"},
      {replace("frame 1 0.016666668", "frame 1 11"), "frame time '11'"},
      {replace("frame 1 0.016666668", "frame 1"), "frame takes its number"},
      {replace("frame 3 0\n", "frame 3 0\nscreen 1 1\n"), "a second screen size"},
      {replace("screen 1280 640", "screen 0 640"), "screen takes a width"},
      {replace("screen 1280 640", "screen 20000 640"), "screen takes a width"},
      {replace("save Quest", "event focus-lost\nsave Quest"), "an event before the first frame"},
      {replace("save Quest", "screen 1 1\nsave Quest"), "a screen size before the first frame"},
      {replace("event key-down Space", "event key-down Spacebar"), "unknown key 'Spacebar'"},
      {replace("frame 2 0.25", "frame 2 0.25\noption --seed=4"), "an option after the first"},
      {replace("frame 2 0.25", "frame 2 0.25\nsave A.dat 00"), "a saved file after the first"},
      {replace("option --seed=3", "option seed=3"), "an option must be a flag"},
      {replace("Quest.dat", "../Quest.dat"), "'../Quest.dat' is not a plain file name"},
      {replace("Quest.dat", ".hidden"), "'.hidden' is not a plain file name"},
      {replace("00ff7a", "00ff7"), "are not lowercase hex"},
      {replace("00ff7a", "00FF7A"), "are not lowercase hex"},
      {replace("save Quest.dat 00ff7a", "save Quest.dat 00\nsave Quest.dat 01"), "saved twice"},
      {replace("end 3", "end 2"), "the end line counts 2 frames, the file holds 3"},
      {replace("0123456789abcdef", "0123456789abcde"), "a hash of 16 hex digits"},
      {kGood + "frame 4 0\n", "line 13: text after the end line"},
      {replace("frame 3 0\n", "frame 3 0\n\n"), "unknown line ''"},
      {replace("frame 3 0\n", "frame 3 0\nwait 5\n"), "unknown line 'wait'"},
      {replace("frame 3 0\n", "frame 3 0\r\n"), "not printable text"},
      {replace("option --seed=3", std::string("option --seed=3\0", 16)), "not printable text"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a reason left by an earlier one cannot satisfy the check.
    std::string why;
    EXPECT_FALSE(Replay::parse(c.text, &why)) << c.why;
    EXPECT_NE(why.find(c.why), std::string::npos) << "expected '" << c.why << "', got: " << why;
  }
}

TEST(ReplayFile, RefusesFilesLargerThanAReplayCanBe) {
  support::TempDir dir;
  std::string path = dir / "huge.replay";
  // Sparse: the size alone must refuse it, before anything is read.
  { std::ofstream(path) << Replay::kHeader << "\n"; }
  // The temporary stream has already closed, so the header is written before the file grows to one
  // byte past the limit.
  std::filesystem::resize_file(path, Replay::kMaxFileBytes + 1);
  std::string why;
  EXPECT_FALSE(Replay::read(path, &why));
  EXPECT_NE(why.find("larger than a replay can be"), std::string::npos) << why;
  EXPECT_FALSE(Replay::read(dir / "missing.replay", &why));
  EXPECT_NE(why.find("is not a file"), std::string::npos) << why;
}

// The command line around --replay: a damaged file, options that would change the recorded
// run, a file that tries to make the program write somewhere: each is refused with 2.
TEST(ReplayFile, TheProgramRefusesReplaysItCannotPlayFaithfully) {
  Log::setEcho(false);
  support::TempDir dir;
  // Goes from arguments to exit code as one call. When the parser itself refuses, the error string
  // keeps its earlier content, so read it only after a run that got as far as App::run.
  auto run = [&](const std::vector<std::string>& args, std::string* err) {
    ParseResult p = CommandLine::parse(args);
    if (p.exitCode) return p.exitCode;
    std::ostringstream out, e;
    int code = App::run(p.options, out, e);
    *err = e.str();
    return code;
  };
  std::string err;
  // The first 150 characters end inside the eighth line, after "event key".
  std::string damaged = dir.write("damaged.replay", kGood.substr(0, 150));
  EXPECT_EQ(run({"--replay", damaged}, &err), 2);
  EXPECT_NE(err.find("cannot play the replay " + damaged + ": line"), std::string::npos) << err;

  std::string good = dir.write("good.replay", kGood);
  // The sample already records seed 3, so another seed would make it a different run.
  EXPECT_EQ(run({"--replay", good, "--seed", "4"}, &err), 2);
  EXPECT_NE(err.find("--seed cannot go with --replay"), std::string::npos) << err;
  EXPECT_EQ(run({"--replay", good, "--headless", "--window"}, &err), 2);
  EXPECT_EQ(run({"--window", "--headless"}, &err), 2);
  EXPECT_NE(err.find("--window goes with --replay"), std::string::npos) << err;

  // Options inside a replay are checked too, in two ways: --dump is a real flag that a replay may
  // not name, while --warp is not a flag at all. The missing dump file shows that the refusal came
  // before anything was written.
  std::string sneaky = dir.write(
      "sneaky.replay", "hingebrawl-replay 1\noption --dump=" + (dir / "x.json") + "\nframe 1 0\n");
  EXPECT_EQ(run({"--replay", sneaky, "--headless"}, &err), 2);
  EXPECT_NE(err.find("names --dump, which a replay may not"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(dir / "x.json"));
  std::string unknown =
      dir.write("unknown.replay", "hingebrawl-replay 1\noption --warp=9\nframe 1 0\n");
  EXPECT_EQ(run({"--replay", unknown, "--headless"}, &err), 2);
  EXPECT_NE(err.find("unknown flag '--warp=9'"), std::string::npos) << err;

  // A replay brings its own saves: it does not play into a folder that holds somebody's.
  dir.write("saves/Star.dat", "x");
  // The sample brings only Quest.dat, so no name clashes with Star.dat; the folder is refused
  // merely for holding something, and the file must keep its content.
  EXPECT_EQ(run({"--replay", good, "--headless", "--data-dir", dir / "saves"}, &err), 2);
  EXPECT_NE(err.find("is not empty"), std::string::npos) << err;
  EXPECT_EQ(dir.read("saves/Star.dat"), "x");
}

}  // namespace
}  // namespace hb
