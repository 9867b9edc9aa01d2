/*
 * Feeds JSON texts to the save-case reader and checks what comes back. The first test runs a table
 * of broken cases and looks for given fragments in each error message; the second reads one valid
 * case whose values are easy to lose. Both pass "w.json" as the file name, which is only a label
 * for the messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hingebrawl-save/SaveRecordJson.h"

// A save case is read as strictly as the game's data: a key that is not a member, one given
// twice or one of the wrong type is refused, and the message says which file, where in the
// record and which key, so that a hand-edited case is quick to fix.
namespace hb::saves {
namespace {

TEST(SaveRecordJson, CasesWithWrongKeysAreRefusedNamingFilePathAndKey) {
  struct Case {
    const char* what;
    const char* text;
    // Each fragment must occur somewhere in the message. Two are given where the words between
    // them are left open, as for the key that appears twice.
    std::vector<const char*> expected;
  };
  // Each text breaks one rule, so the message has a single thing to name. Indices count from 0:
  // the misspelt 'damge' is in the second entry and is reported as W[1]. The last text has its
  // stray comma on the second line, hence "w.json:2:".
  const Case cases[] = {
      {"an unknown entry key",
       R"({"record": "WeaponData", "W": [
          {"id": "01", "checkBuy": true, "checkUse": false, "damage": 10, "damageSkill": 5},
          {"id": "02", "checkBuy": true, "checkUse": false, "damage": 10, "damageSkill": 5,
           "damge": 3}]})",
       {"w.json: WeaponData.W[1]: unknown key 'damge'"}},
      {"an unknown record key",
       R"({"record": "StarData", "Star": [1], "Stars": [2]})",
       {"w.json: StarData: unknown key 'Stars'"}},
      {"an unknown setting",
       R"({"record": "SettingData", "sounds": true, "Vibration": false, "leftC": true,
           "music": true})",
       {"w.json: SettingData: unknown key 'music'"}},
      {"an unknown option",
       R"({"record": "StarData", "options": {"capacty": 8}, "Star": []})",
       {"w.json: options: unknown key 'capacty'"}},
      {"a key twice",
       R"({"record": "SkinData", "W": [
          {"id": 1, "HP": 100, "checkBuy": true, "checkUse": true, "HP": 200}]})",
       {"w.json", "W[0]: key 'HP' appears twice"}},
      {"a float where an integer belongs",
       R"({"record": "SkinData", "W": [{"id": 1, "HP": 1.5, "checkBuy": true,
                                        "checkUse": true}]})",
       {"w.json: SkinData.W[0]: key 'HP' must be a 32-bit integer"}},
      {"a number where a flag belongs",
       R"({"record": "QuestData", "Q": [{"id": "q", "number": 1, "nowDay": 2, "CheckClaim": 1,
                                         "CheckReceived": false}]})",
       {"w.json: QuestData.Q[0]: key 'CheckClaim' must be true or false"}},
      {"a word where a single belongs",
       R"({"record": "WeaponData", "W": [{"id": "01", "checkBuy": true, "checkUse": false,
                                         "damage": "ten", "damageSkill": 5}]})",
       {"w.json: WeaponData.W[0]: key 'damage' must be a single"}},
      {"a number where a string belongs",
       R"({"record": "PowerData", "P": [{"id": 7, "number": 1}]})",
       {"w.json: PowerData.P[0]: key 'id' must be a string or null"}},
      {"a missing member",
       R"({"record": "PowerData", "P": [{"id": "p"}]})",
       {"w.json: PowerData.P[0]: key 'number' is missing"}},
      {"a list that is not one",
       R"({"record": "StarData", "Star": 3})",
       {"w.json: StarData: key 'Star' must be an array"}},
      {"a null entry",
       R"({"record": "PowerData", "P": [null]})",
       {"w.json: PowerData.P[0] is null"}},
      {"a star that is not an integer",
       R"({"record": "StarData", "Star": [1, true]})",
       {"w.json: StarData.Star[1] must be a 32-bit integer"}},
      {"an option of the wrong type",
       R"({"record": "StarData", "options": {"distinctStrings": 1}, "Star": []})",
       {"w.json: options: key 'distinctStrings' must be true or false"}},
      {"no such record",
       R"({"record": "CoinData"})",
       {"w.json: key 'record': no save record named 'CoinData'"}},
      {"not JSON", "{\"record\": \"StarData\",\n \"Star\": [1,]}", {"w.json:2:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = caseFromJson(c.text, "w.json");
    // Must stop the test here, because error() below is only meaningful for a failed result.
    ASSERT_FALSE(r);
    for (const char* part : c.expected)
      EXPECT_NE(r.error().find(part), std::string::npos)
          << "missing '" << part << "' in " << r.error();
  }
}

// The members are out of order on purpose, as they are matched by key and not by position.
TEST(SaveRecordJson, ACaseWithEveryMemberOnceReadsBackAsItsRecord) {
  auto r = caseFromJson(R"({"record": "WeaponData", "options": {"distinctStrings": true}, "W": [
      {"checkUse": true, "id": null, "damage": -0, "checkBuy": false, "damageSkill": "NaN"}]})",
                        "w.json");
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->distinctStrings);
  // The reference points into r, which lives until the end of the test. A wrong record kind or an
  // empty list would throw here.
  const weapon& w = std::get<WeaponData>(r->record).W.at(0);
  // A null id stays distinct from an empty string.
  EXPECT_FALSE(w.id.has_value());
  EXPECT_TRUE(w.checkUse);
  // Needs signbit, because -0 == 0 and an equality check would pass even if the sign were lost.
  EXPECT_TRUE(std::signbit(w.damage)) << "a written -0 keeps its sign";
  // NaN is unequal to itself, so it is tested with isnan.
  EXPECT_TRUE(std::isnan(w.damageSkill));
}

}  // namespace
}  // namespace hb::saves
