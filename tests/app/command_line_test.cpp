/*
 * Feeds argument lists to CommandLine::parse and checks the exit code, message and options it
 * returns. Code 0 covers both a normal parse and a request for help, while 2 means the arguments
 * were refused. Flags are added through a static call, with no parser object to hold them.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace hb {
namespace {

TEST(CommandLine, ReadsEveryBuiltInFlag) {
  // Values come both as the next argument and after an equals sign. The seed is 2^64 - 1, the
  // largest unsigned 64-bit number, which a signed or floating-point parse would not bring back
  // exactly.
  ParseResult r = CommandLine::parse({"--headless", "--frames", "120",
                                      "--seed=18446744073709551615", "--data-dir", "/tmp/x",
                                      "--scene", "headless", "--dump", "out.json", "--data", "/d"});
  ASSERT_EQ(r.exitCode, 0) << r.message;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 18446744073709551615ull);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.scene, "headless");
  EXPECT_EQ(r.options.dump, "out.json");
  EXPECT_EQ(r.options.dataRoot, "/d");

  ParseResult none = CommandLine::parse(std::vector<std::string>{});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_FALSE(none.options.headless);
  EXPECT_EQ(none.options.frames, 600);

  ParseResult help = CommandLine::parse({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.options.help);
  EXPECT_NE(help.message.find("--frames N"), std::string::npos);
}

TEST(CommandLine, BadFlagsExitWithTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  // An argument that looks like a flag is not swallowed as a value: "--frames --headless" reports
  // a missing value, not a bad number. The twenty nines are about 1e20, beyond the 1.8e19 that 64
  // bits can hold, so overflow is refused rather than wrapped.
  const Case cases[] = {
      {{"--bogus"}, "unknown flag '--bogus'"},
      {{"-frames", "5"}, "unknown flag '-frames'"},
      {{"headless"}, "unknown flag 'headless'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "--headless"}, "--frames needs a value"},
      {{"--dump", "--frames", "5"}, "--dump needs a value"},
      {{"--frames", "ten"}, "'ten' is not a whole number"},
      {{"--frames", "10x"}, "'10x' is not a whole number"},
      {{"--frames", "-1"}, "'-1' is not a whole number"},
      {{"--frames", ""}, "is not a whole number"},
      {{"--frames", "99999999999999999999"}, "is not a whole number"},
      {{"--seed", "-3"}, "'-3' is not a whole number"},
      {{"--seed", "1.5"}, "'1.5' is not a whole number"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--scene", ""}, "must not be empty"},
      {{"--data-dir="}, "must not be empty"},
  };
  for (const Case& c : cases) {
    ParseResult r = CommandLine::parse(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.expected;
    EXPECT_NE(r.message.find(c.expected), std::string::npos) << r.message;
  }
}

TEST(CommandLine, GameCodeAddsFlagsToTheTable) {
  CommandLine::addFlag({"--test-level", "N", "level to play", {}});
  CommandLine::addFlag({"--test-bot", "", "let the bot play", {}});
  ParseResult r = CommandLine::parse({"--test-level", "7", "--test-bot"});
  ASSERT_EQ(r.exitCode, 0) << r.message;
  EXPECT_EQ(r.options.value("--test-level"), "7");
  EXPECT_TRUE(r.options.has("--test-bot"));
  EXPECT_FALSE(r.options.has("--test-other"));
  EXPECT_NE(CommandLine::usage().find("--test-level N"), std::string::npos);
  // Added flags follow the built-in rules: one that takes a value is refused without it.
  EXPECT_EQ(CommandLine::parse({"--test-level"}).exitCode, 2);
}

}  // namespace
}  // namespace hb
