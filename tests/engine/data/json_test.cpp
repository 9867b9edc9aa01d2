/*
 * Checks the strict JSON layer both ways: text into Value or into the library's ordered tree, and
 * Value back into text and files. Key order and whole numbers have to survive, and repeated keys
 * are refused. Errors must say where the fault is, so most checks look for a position or key path
 * in the message instead of its full wording.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

TEST(Json, RoundTripKeepsOrderKindsAndWholeNumbers) {
  std::string text =
      R"({"zeta": 1, "alpha": [true, null, -2.5, "s"], "mid": {"b": 3000000000, "a": {}}})";
  std::string err;
  auto v = json::parse(text, "mem", &err);
  ASSERT_TRUE(v) << err;
  ASSERT_EQ(v->members().size(), 3u);
  EXPECT_EQ(v->members()[0].first, "zeta");  // file order, not sorted
  EXPECT_EQ(v->members()[1].first, "alpha");
  const Value& a = (*v)["alpha"];
  ASSERT_TRUE(a.isArray());
  EXPECT_TRUE(a[0].isBool());
  EXPECT_TRUE(a[1].isNull());
  EXPECT_DOUBLE_EQ(a[2].asNumber(), -2.5);
  EXPECT_EQ(a[3].asString(), "s");
  EXPECT_DOUBLE_EQ((*v)["mid"]["b"].asNumber(), 3000000000.0);
  EXPECT_TRUE((*v)["mid"]["a"].isObject());

  // The ordered type is needed here, since the library's default one sorts its keys and would hide
  // a lost order.
  nlohmann::ordered_json back = json::toJson(*v);
  EXPECT_EQ(back.dump(), nlohmann::ordered_json::parse(text).dump());
  EXPECT_TRUE(back["zeta"].is_number_integer());  // 1 stays 1, not 1.0
  EXPECT_EQ(json::fromJson(nlohmann::json::parse("[1.5]"))[0].asNumber(), 1.5);
}

TEST(Json, ErrorsNameSourceAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"{\n  \"a\": 1\n  \"b\": 2\n}", "f.json:3:"},
      {"[1, 2,\n\n]", "f.json:3:"},
      {"", "f.json:1:"},
      {"{\"a\": {\"k\": 1, \"k\": 2}}", "f.json: a: key 'k' appears twice"},
      {"{\"k\": 1, \"k\": 2}", "f.json: key 'k' appears twice"},
      {R"({"a": [{"k": 1}, [0, {"k": 1, "k": 2}]]})", "f.json: a[1][1]: key 'k' appears twice"},
      {"// comment\n{}", "f.json:1:"},
      {"[1, 1e999]", "f.json: "},
      {"{\"a\": 1, \"a\": 1, ]", "f.json:1:"},  // the syntax error, not the repeated key
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(json::parse(c.text, "f.json", &err)) << c.text;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
  }
  // The same key in two different objects is fine.
  EXPECT_TRUE(json::parse(R"([{"k": 1}, {"k": 2, "o": {"k": 3}}])", "f", nullptr));
}

// The library's own tree comes out of the same strict parse: same values, same order, same
// refusals.
TEST(Json, DocumentParseKeepsOrderAndRefusesRepeatedKeys) {
  const char* text = R"({"zeta": 1, "alpha": [true, null, -2.5, "s", {"b": 3000000000}]})";
  std::string err;
  std::optional<nlohmann::ordered_json> doc = json::parseDocument(text, "", &err);
  ASSERT_TRUE(doc) << err;
  EXPECT_EQ(doc->dump(), nlohmann::ordered_json::parse(text).dump());
  EXPECT_TRUE((*doc)["zeta"].is_number_integer());
  EXPECT_FALSE(json::parseDocument(R"([{"k": 1, "o": {"k": 2, "k": 3}}])", "", &err));
  EXPECT_NE(err.find("'k' appears twice"), std::string::npos) << err;
  EXPECT_FALSE(json::parseDocument("{\n\"a\": }", "", &err));
  EXPECT_EQ(err.rfind("line 2, column ", 0), 0u) << err;
}

TEST(Json, WriteFileReplacesAtomicallyAndReadsBack) {
  support::TempDir dir;
  Value v = Value::object();
  v.set("name", "x");
  v.set("n", 3);
  std::string p = dir / "out.json";
  ASSERT_TRUE(writeJson(v, p));
  std::string err;
  auto back = json::readFile(p, &err);
  ASSERT_TRUE(back) << err;
  EXPECT_EQ((*back)["name"].asString(), "x");
  // Reads the raw text, because parsing it back could not tell 3 from 3.0.
  EXPECT_NE(dir.read("out.json").find("\"n\": 3"), std::string::npos);
  EXPECT_FALSE(json::readFile(dir / "missing.json", &err));
  EXPECT_NE(err.find("missing.json"), std::string::npos);
  Log::Capture log;
  Log::setEcho(false);
  // The missing folders are not created. The failure is returned and also logged once, so the echo
  // is off around this call.
  EXPECT_FALSE(writeJson(v, dir / "no/such/folder/x.json", &err));
  Log::setEcho(true);
  EXPECT_EQ(log.errors(), 1);
}

}  // namespace
}  // namespace hb
