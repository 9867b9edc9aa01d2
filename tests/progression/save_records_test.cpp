/*
 * Pins down the save records' JSON form and binary form, including the cases where reading must
 * fail. Some tests start from stored fixture files, others build a record or a JSON case in memory
 * and send it through encoding and decoding. For malformed graphs, a fixture is decoded to its
 * generic object graph, changed in one place and then read as a record. List capacity, list
 * version and string sharing are checked as well, since they change the bytes without changing the
 * visible values.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/data/nrbf/Decoder.h"
#include "hingebrawl-save/SaveRecordJson.h"
#include "progression/SaveRecords.h"

namespace hb::saves {
namespace {

using nrbf::ClassObject;
using nrbf::Member;
using nrbf::Value;

// The name includes its extension. A missing file gives an empty string, so the failure appears
// later as a decoding or comparison error.
std::string fixture(const std::string& name) {
  std::ifstream in(HB_TEST_FIXTURES "/nrbf/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies the bit pattern unchanged, which allows particular NaNs that no literal spells out
// portably.
float fromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

TEST(SaveRecords, SinglesAreWrittenInTheirShortestRoundTripForm) {
  struct Case {
    float value;
    const char* text;
  };
  // The expected texts use seven significant digits when those read back to the same single, and
  // nine otherwise, with trailing zeros dropped. For 1/3, 0.3333333 is another single, so nine
  // digits give 0.333333343. Eight are not tried: FLT_MAX ends in 347 although 3.4028235E+38 would
  // also read back. With seven digits, the exponent form starts at 1E+07; 16777216 needs more
  // digits and stays plain.
  const Case cases[] = {
      {12.5f, "12.5"},
      {30.0f, "30"},
      {-7.25f, "-7.25"},
      {0.1f, "0.1"},
      {0.2f, "0.2"},
      {0.0f, "0"},
      {-0.0f, "-0.0"},
      {FLT_MAX, "3.40282347E+38"},
      {-FLT_MAX, "-3.40282347E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {FLT_MIN, "1.17549435E-38"},
      {16777216.0f, "16777216"},  // seven digits would read back as 16777220
      {1234567.0f, "1234567"},
      {1e7f, "1E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {1.0f / 3.0f, "0.333333343"},
      {100.25f, "100.25"},
      // Exact ties round away from zero, as the runtime prints them.
      {1221747.125f, "1221747.13"},
      {-937192.5625f, "-937192.563"},
      {0.5f, "0.5"},
      {9999999.0f, "9999999"},
      {0.99999994f, "0.99999994"},  // seven digits carry to 1, which is another single
      {fromBits(0xFFC00000u), "\"NaN\""},
      {fromBits(0x7FC00001u), "\"NaN\""},
      {INFINITY, "\"Infinity\""},
      {-INFINITY, "\"-Infinity\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatSingle(c.value), c.text);
  }
}

TEST(SaveRecords, JsonFormQuotesOnlyWhatItMust) {
  PowerData p;
  p.P = {{std::string("a\"b\\c\td\ne\x01\x1f\x7f é"), 1}, {std::nullopt, 2}};
  EXPECT_EQ(toJson(p),
            "{\n  \"record\": \"PowerData\",\n  \"P\": [\n"
            "    {\"id\": \"a\\\"b\\\\c\\td\\ne\\u0001\\u001f\x7f é\", \"number\": 1},\n"
            "    {\"id\": null, \"number\": 2}\n  ]\n}\n");
  // And reads back to the same record.
  auto back = caseFromJson(toJson(p));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(toJson(back->record), toJson(p));
}

TEST(SaveRecords, EveryDecodableFixtureIsOnlyItsOwnRecord) {
  // The order must follow the values of RecordKind, because the loops below cast these indices to
  // it.
  const char* files[] = {"weapon-typical", "skin-typical",    "power-typical",
                         "quest-typical",  "setting-typical", "star-typical"};
  for (int holds = 0; holds < 6; ++holds) {
    std::string bytes = fixture(std::string(files[holds]) + ".dat");
    // All 36 pairings are tried, and only the six on the diagonal may decode.
    for (int asked = 0; asked < 6; ++asked) {
      auto r = decodeRecord(bytes, RecordKind(asked));
      EXPECT_EQ(bool(r), holds == asked)
          << files[holds] << " offered as " << recordName(RecordKind(asked));
      if (r) {
        EXPECT_EQ(kindOf(*r), RecordKind(holds));
      }
    }
  }
  auto typed = decodeAs<WeaponData>(fixture("weapon-one.dat"));
  ASSERT_TRUE(typed) << typed.error();
  ASSERT_EQ(typed->W.size(), 1u);
  EXPECT_EQ(typed->W[0].id, "01");
  EXPECT_EQ(typed->W[0].damage, 12.5f);
  EXPECT_EQ(typed->W[0].damageSkill, 30.0f);
  // Capacity 4 and version 1: a list that grew to its first capacity and was added to once.
  EXPECT_EQ(typed->WLayout, (ListLayout{4, 1}));
  EXPECT_FALSE(decodeAs<SkinData>(fixture("weapon-one.dat")));
}

// The decoded graph of weapon-typical, edited by `edit`, then read as a WeaponData.
nrbf::Result<AnyRecord> editedWeapons(const std::function<void(ClassObject& root, ClassObject& list,
                                                               nrbf::ObjectArray& items)>& edit) {
  // The references taken below point into v, so whatever edit changes is what fromValue then
  // reads. The fixed indices rely on the fixture's layout, where the list is the root's first
  // member and the array is the list's first member.
  auto v = nrbf::decode(fixture("weapon-typical.dat"));
  EXPECT_TRUE(v);
  ClassObject& root = *v->as<ClassObject>();
  ClassObject& list = *root.members[0].value.as<ClassObject>();
  nrbf::ObjectArray& items = *list.members[0].value.as<nrbf::ObjectArray>();
  edit(root, list, items);
  return fromValue(*v, RecordKind::WeaponData);
}

// Returns null when no member has that name, and callers dereference at once, so they must ask for
// names the fixture has. The pointer goes stale when members are added or removed.
Member* member(ClassObject& c, const std::string& name) {
  for (Member& m : c.members)
    if (m.name == name) return &m;
  return nullptr;
}

TEST(SaveRecords, RefusesGraphsThatAreNotAWellFormedRecord) {
  using Edit = std::function<void(ClassObject&, ClassObject&, nrbf::ObjectArray&)>;
  struct Case {
    const char* what;
    Edit edit;
  };
  const Case cases[] = {
      {"negative _size",
       [](auto&, auto& list, auto&) { member(list, "_size")->value = Value(int32_t{-1}); }},
      {"_size past the array",
       [](auto&, auto& list, auto&) { member(list, "_size")->value = Value(int32_t{9}); }},
      {"_size that is not an Int32",
       [](auto&, auto& list, auto&) { member(list, "_size")->value = Value(1.0f); }},
      {"a null list", [](auto& root, auto&, auto&) { root.members[0].value = Value(); }},
      {"no list member", [](auto& root, auto&, auto&) { root.members[0].name = "X"; }},
      {"a list of another entry class",
       [](auto&, auto& list, auto&) {
         list.name = "System.Collections.Generic.List`1[[skin, L]]";
       }},
      {"a list without _items", [](auto&, auto& list, auto&) { list.members[0].name = "_things"; }},
      {"a null entry inside _size", [](auto&, auto&, auto& items) { items.elements[2] = Value(); }},
      {"an entry of another class",
       [](auto&, auto&, auto& items) {
         // The word template is required because the auto parameter makes the type of items
         // dependent.
         items.elements[1].template as<ClassObject>()->name = "skin";
       }},
      {"an entry member of another type",
       [](auto&, auto&, auto& items) {
         // Type and value are changed together, so the graph itself stays consistent and the
         // refusal comes from the record expecting a single. Even the same number, 10, is not
         // converted.
         Member* damage = member(*items.elements[0].template as<ClassObject>(), "damage");
         damage->type = nrbf::TypeInfo::of(nrbf::PrimitiveType::Int32);
         damage->value = Value(int32_t{10});
       }},
      {"a root that is a system class", [](auto& root, auto&, auto&) { root.library.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = editedWeapons(c.edit);
    EXPECT_FALSE(r);
  }
  // The unedited graph must be accepted; otherwise every refusal above could have another cause.
  EXPECT_TRUE(editedWeapons([](auto&, auto&, auto&) {}));
}

TEST(SaveRecords, MatchesMembersByNameAsTheRuntimeDoes) {
  auto r = editedWeapons([](ClassObject&, ClassObject&, nrbf::ObjectArray& items) {
    ClassObject& first = *items.elements[0].as<ClassObject>();
    // Unknown members are ignored, a missing one keeps its default, order does not matter.
    first.members.push_back({"extra", nrbf::TypeInfo::string(), Value(std::string("?"))});
    first.members.erase(first.members.begin() + 1);  // checkBuy
    // After the erase the order is id, checkUse, damage, damageSkill, extra. The swap puts damage
    // first and id third, so reading by position would fail.
    std::swap(first.members[0], first.members[2]);
  });
  ASSERT_TRUE(r) << r.error();
  const weapon& w = std::get<WeaponData>(*r).W[0];
  EXPECT_EQ(w.id, "01");
  // False is the default, kept because the member was erased.
  EXPECT_FALSE(w.checkBuy);
  EXPECT_TRUE(w.checkUse);
  EXPECT_EQ(w.damage, 10.0f);
  // Entries past _size are not part of the record.
  r = editedWeapons([](ClassObject&, ClassObject& list, nrbf::ObjectArray&) {
    // The array still holds more elements than this; _size alone decides how many are read.
    member(list, "_size")->value = Value(int32_t{2});
  });
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(std::get<WeaponData>(*r).W.size(), 2u);
}

TEST(SaveRecords, ListLayoutIsKeptOrGrownLikeAList) {
  // Encodes a StarData of the given length and returns the capacity found after decoding. The
  // options text must bring its own trailing comma, as it is pasted in front of "Star".
  auto capacityAfter = [](const char* options, int entries) {
    std::string json = std::string(R"({"record": "StarData", )") + options + R"("Star": [)";
    for (int i = 0; i < entries; ++i) json += (i ? ", " : "") + std::to_string(i);
    json += "]}";
    auto c = caseFromJson(json);
    EXPECT_TRUE(c) << c.error();
    auto bytes = encodeRecord(c->record);
    EXPECT_TRUE(bytes) << bytes.error();
    auto back = decodeAs<StarData>(*bytes);
    EXPECT_TRUE(back) << back.error();
    // The version counts one step per added entry, whatever capacity the list began with.
    EXPECT_EQ(back->StarLayout.version, entries);
    return back->StarLayout.capacity;
  };
  EXPECT_EQ(capacityAfter("", 0), 0);
  EXPECT_EQ(capacityAfter("", 1), 4);
  EXPECT_EQ(capacityAfter("", 5), 8);
  // An empty list first grows to 4 and then doubles: 4, 8, 16, 32 for 17 entries.
  EXPECT_EQ(capacityAfter("", 17), 32);
  EXPECT_EQ(capacityAfter(R"("options": {"capacity": 300}, )", 2), 300);
  // Doubling starts from the given capacity, so 3 becomes 6, which holds five entries.
  EXPECT_EQ(capacityAfter(R"("options": {"capacity": 3}, )", 5), 6);
  EXPECT_EQ(capacityAfter(R"("options": {"capacity": 0}, )", 1), 4);

  StarData s;
  s.Star = {1, 2, 3};
  // Capacity 2 cannot hold three entries. Encoding refuses this instead of enlarging a layout that
  // was set explicitly.
  s.StarLayout = {2, 3};
  auto tooSmall = encodeRecord(s);
  EXPECT_FALSE(tooSmall);
  // A version unrelated to the three entries must be written as given, not recomputed.
  s.StarLayout = {5, 77};
  auto bytes = encodeRecord(s);
  ASSERT_TRUE(bytes) << bytes.error();
  auto back = decodeAs<StarData>(*bytes);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->Star, s.Star);
  EXPECT_EQ(back->StarLayout, s.StarLayout);
}

TEST(SaveRecords, DistinctStringsAreSeparateObjectsExceptTheEmptyOne) {
  auto c = caseFromJson(fixture("weapon-duplicate-ids.json"));
  ASSERT_TRUE(c) << c.error();
  // Counts occurrences in the raw bytes. The search moves on by one byte, so overlapping matches
  // count too.
  auto count = [](const std::string& bytes, const std::string& needle) {
    size_t n = 0;
    for (size_t at = bytes.find(needle); at != std::string::npos; at = bytes.find(needle, at + 1))
      ++n;
    return n;
  };
  WriteOptions distinct;
  distinct.distinctStrings = true;
  auto shared = encodeRecord(c->record);
  auto separate = encodeRecord(c->record, distinct);
  ASSERT_TRUE(shared && separate);
  // The needle is the length byte 2 followed by the text. The literal is split because a hex
  // escape would otherwise swallow the digits after it. Shared strings are written once and then
  // referred to, so the id of three entries appears once here and three times below.
  EXPECT_EQ(count(*shared, std::string("\x02"
                                       "01",
                                       3)),
            1u);
  EXPECT_EQ(count(*separate, std::string("\x02"
                                         "01",
                                         3)),
            3u);
  auto back = decodeRecord(*separate);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(toJson(*back), fixture("weapon-duplicate-ids.json"));

  // "distinctStrings" in the case; the two empty ids of power-edge stay one object.
  std::string json = fixture("power-edge.json");
  // Searching for P with both its quotes skips "PowerData", so the options land just before the
  // list.
  json.insert(json.find("\"P\""), "\"options\": {\"distinctStrings\": true}, ");
  auto edge = caseFromJson(json);
  ASSERT_TRUE(edge) << edge.error();
  EXPECT_TRUE(edge->distinctStrings);
  // The flag read from a case is not part of the record, so the caller has to carry it over to the
  // write options.
  distinct.distinctStrings = edge->distinctStrings;
  auto edgeBytes = encodeRecord(edge->record, distinct);
  ASSERT_TRUE(edgeBytes);
  EXPECT_EQ(count(*edgeBytes, std::string("\x04"
                                          "heal",
                                          5)),
            2u);
  // "heal" written again costs 5 bytes more than its reference; a second "" would cost 1 more.
  EXPECT_EQ(edgeBytes->size(), fixture("power-edge.dat").size() + 5);
}

TEST(SaveRecords, CaseJsonIsCheckedStrictly) {
  // The integers lie one past either end of the 32-bit range, and 1e39 is beyond the largest
  // single. Names are case-sensitive: "nan" is refused where "NaN" is accepted.
  const char* bad[] = {
      "",
      "[]",
      R"({"W": []})",
      R"({"record": "Nothing", "W": []})",
      R"({"record": "StarData"})",
      R"({"record": "StarData", "Star": null})",
      R"({"record": "StarData", "Star": [1.5]})",
      R"({"record": "StarData", "Star": [2147483648]})",
      R"({"record": "StarData", "Star": [-2147483649]})",
      R"({"record": "StarData", "Star": ["1"]})",
      R"({"record": "StarData", "Star": [], "extra": 1})",
      R"({"record": "StarData", "options": {"capacity": -1}, "Star": []})",
      R"({"record": "StarData", "options": {"size": 1}, "Star": []})",
      R"({"record": "SettingData", "sounds": true, "Vibration": true})",
      R"({"record": "SettingData", "sounds": 1, "Vibration": true, "leftC": true})",
      R"({"record": "PowerData", "P": [null]})",
      R"({"record": "PowerData", "P": [{"id": "a"}]})",
      R"({"record": "PowerData", "P": [{"id": 1, "number": 1}]})",
      R"({"record": "PowerData", "P": [{"id": "a", "number": 1, "more": 2}]})",
      R"({"record": "WeaponData", "W": [{"id": "a", "checkBuy": true, "checkUse": true, "damage": 1e39, "damageSkill": 0}]})",
      R"({"record": "WeaponData", "W": [{"id": "a", "checkBuy": true, "checkUse": true, "damage": "nan", "damageSkill": 0}]})",
  };
  for (const char* json : bad) EXPECT_FALSE(caseFromJson(json)) << json;

  // Save cases come as text (hingebrawl-save names the file): one nested too deep is refused
  // by the same limit as every data file, not read into a stack overflow.
  auto deep = caseFromJson("{\"a\": " + std::string(20000, '[') + std::string(20000, ']') + "}");
  ASSERT_FALSE(deep.ok());
  EXPECT_NE(deep.error().find("nested more than 256 deep"), std::string::npos) << deep.error();

  // A bare -0 keeps its sign as a float and reads as 0 as an integer; NaN is the runtime's NaN.
  auto c = caseFromJson(R"({"record": "WeaponData", "W": [{"id": "-0", "checkBuy": true,
      "checkUse": false, "damage": -0, "damageSkill": "NaN"}]})");
  ASSERT_TRUE(c) << c.error();
  const weapon& w = std::get<WeaponData>(c->record).W[0];
  // The id only looks like a number; as a string it must come through untouched.
  EXPECT_EQ(w.id, "-0");
  EXPECT_TRUE(std::signbit(w.damage));
  uint32_t bits;
  // Compared by bits, because isnan would also accept a NaN with the sign bit clear.
  std::memcpy(&bits, &w.damageSkill, 4);
  EXPECT_EQ(bits, 0xFFC00000u);
  auto star = caseFromJson(R"({"record": "StarData", "Star": [-0, 3.40282347E+38]})");
  EXPECT_FALSE(star);  // a float in an int list
  star = caseFromJson(R"({"record": "StarData", "Star": [-0, 2147483647]})");
  ASSERT_TRUE(star) << star.error();
  EXPECT_EQ(std::get<StarData>(star->record).Star, (std::vector<int32_t>{0, 2147483647}));
  // The largest single written with one digit too many still rounds to it.
  auto big = caseFromJson(R"({"record": "WeaponData", "W": [{"id": "a", "checkBuy": true,
      "checkUse": false, "damage": 3.4028235E+38, "damageSkill": 0}]})");
  ASSERT_TRUE(big) << big.error();
  // The text is slightly above FLT_MAX but rounds to it, so the range has to be judged after
  // rounding, not on the decimal value.
  EXPECT_EQ(std::get<WeaponData>(big->record).W[0].damage, FLT_MAX);
}

}  // namespace
}  // namespace hb::saves
