/*
 * Checks the decoder for .NET binary serialization streams in both directions: stored fixtures
 * must decode to the expected value graph and encode back to the same bytes, while malformed
 * streams must be refused with a message that names the problem. Small streams are assembled byte
 * by byte with the Bytes builder, whose calls follow the order of the fields in the stream. The
 * last tests deal with input that is small but claims or expands to something huge, which the
 * decoder has to refuse or represent without allocating for it.
 */
#include <gtest/gtest.h>

#include "engine/data/nrbf/Decoder.h"
#include "engine/data/nrbf/Encoder.h"
#include "engine/data/nrbf/stream_builder.h"

namespace hb::nrbf {
namespace {

using test::Bytes;
using test::fixture;

// The full library name, which turns up both as the library of the game's own classes and inside
// the name of the generic list.
const std::string kLib = "GameSaves, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Walks down one graph: the root's member W is a List, the list's _items is an array, and the
// array's first element is the weapon. as<T>() gives null when a value is of another kind, so each
// step is asserted before the next one uses it.
TEST(NrbfDecode, WeaponOneGraph) {
  Result<Value> v = decode(fixture("weapon-one"));
  ASSERT_TRUE(v) << v.error();
  const ClassObject* root = v->as<ClassObject>();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "WeaponData");
  EXPECT_EQ(root->library, kLib);
  ASSERT_EQ(root->members.size(), 1u);
  const Member& w = root->members[0];
  EXPECT_EQ(w.name, "W");
  EXPECT_EQ(w.type.kind, BinaryType::SystemClass);

  const ClassObject* list = w.value.as<ClassObject>();
  ASSERT_NE(list, nullptr);
  // List is a system class, and such a class carries no library of its own. The library of its
  // element type appears within the class name instead.
  EXPECT_FALSE(list->library.has_value());
  EXPECT_EQ(list->name, "System.Collections.Generic.List`1[[weapon, " + kLib + "]]");
  ASSERT_EQ(list->members.size(), 3u);
  EXPECT_EQ(list->members[0].type, TypeInfo::classIn("weapon[]", kLib));
  EXPECT_EQ(list->find("_size")->value, Value(int32_t{1}));
  EXPECT_EQ(list->find("_version")->value, Value(int32_t{1}));

  const ObjectArray* items = list->find("_items")->value.as<ObjectArray>();
  ASSERT_NE(items, nullptr);
  // The array's length is the list's capacity of 4, while _size above says that only one slot is
  // in use.
  EXPECT_EQ(items->length, 4);
  EXPECT_EQ(items->elementType, TypeInfo::classIn("weapon", kLib));
  ASSERT_EQ(items->elements.size(), 1u);  // the three trailing nulls are implied

  const ClassObject* entry = items->elements[0].as<ClassObject>();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name, "weapon");
  // Members are compared in order, with their declared types as well as their values, since the
  // encoder needs all of these to write the same bytes again.
  std::vector<Member> expected = {
      {"id", TypeInfo::string(), Value(std::string("01"))},
      {"checkBuy", TypeInfo::of(PrimitiveType::Boolean), Value(true)},
      {"checkUse", TypeInfo::of(PrimitiveType::Boolean), Value(true)},
      {"damage", TypeInfo::of(PrimitiveType::Single), Value(12.5f)},
      {"damageSkill", TypeInfo::of(PrimitiveType::Single), Value(30.0f)},
  };
  EXPECT_EQ(entry->members, expected);
}

TEST(NrbfDecode, StarListIsAnInt32ArrayWithItsUnusedSlots) {
  Result<Value> v = decode(fixture("star-typical"));
  ASSERT_TRUE(v) << v.error();
  const ClassObject* list = v->as<ClassObject>()->find("Star")->value.as<ClassObject>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->find("_items")->type, TypeInfo::primitiveArray(PrimitiveType::Int32));
  const Int32Array* items = list->find("_items")->value.as<Int32Array>();
  ASSERT_NE(items, nullptr);
  // The array has 16 slots and _size is 10, so the last six zeros are spare capacity and the five
  // zeros before them are real entries. The decoder keeps all 16 and leaves _size to the caller.
  EXPECT_EQ(items->values, (std::vector<int32_t>{3, 3, 2, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(list->find("_size")->value, Value(int32_t{10}));
}

// A repeated string stands in the stream once and is referenced after that. Each member still gets
// its own value, so the ids can be read without knowing about references.
TEST(NrbfDecode, ReferencedStringsAreCopiedIntoEachMember) {
  Result<Value> v = decode(fixture("weapon-duplicate-ids"));
  ASSERT_TRUE(v) << v.error();
  const auto* items = v->as<ClassObject>()
                          ->find("W")
                          ->value.as<ClassObject>()
                          ->find("_items")
                          ->value.as<ObjectArray>();
  ASSERT_NE(items, nullptr);
  std::vector<std::string> ids;
  for (const Value& e : items->elements)
    ids.push_back(*e.as<ClassObject>()->find("id")->value.as<std::string>());
  EXPECT_EQ(ids, (std::vector<std::string>{"01", "01", "02", "01", "02"}));
}

// Our encoder writes every accepted fixture back to the same bytes: ids, record order, library
// placement, metadata reuse, string references and null runs all match the runtime's writer.
TEST(NrbfDecode, EveryDecodableFixtureEncodesBackToItsBytes) {
  // Comparing the bytes also catches details that the decoded value does not show, such as the ids
  // and the order of the records.
  for (std::string_view name : test::kDecodableFixtures) {
    SCOPED_TRACE(std::string(name));
    std::string bytes = fixture(name);
    ASSERT_FALSE(bytes.empty());
    Result<Value> v = decode(bytes);
    ASSERT_TRUE(v) << v.error();
    Result<std::string> again = encode(*v);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(*again, bytes);
  }
}

// Covers streams that are cut off at various points, lengths that the data cannot back up, and
// invalid text. Only the refusal is checked here; the table further down also checks messages.
TEST(NrbfDecode, StreamLevelBadFixturesAreRefused) {
  // The other bad fixtures are well-formed streams refused only as save records.
  for (std::string_view name :
       {"bad-zero-length", "bad-random-bytes", "bad-truncated-in-header",
        "bad-truncated-in-library-name", "bad-truncated-in-list", "bad-truncated-in-entry",
        "bad-truncated-before-end", "bad-string-length-2g", "bad-array-length-max",
        "bad-invalid-utf8"}) {
    SCOPED_TRACE(std::string(name));
    Result<Value> v = decode(fixture(name));
    EXPECT_FALSE(v);
  }
}

// The bytes are a std::string because the streams contain zero bytes, which would end a plain C
// string early.
struct BadStream {
  const char* what;
  std::string bytes;
  const char* message;  // a piece of the error message
};

// A class C (id 1) in library 2 whose String member `s` holds `value`.
std::string withString(const std::string& value) {
  // The value is the raw bytes of a complete record and takes the place of the member's value.
  // Passing Bytes().u8(10).s, for example, makes the member null.
  return Bytes().header().library(2, "L").classWithString(1).raw(value).end().s;
}

TEST(NrbfDecode, RefusesMalformedStreams) {
  // The first byte of a record is its type: 5 is a class with its member types, 7 an array, 15 an
  // array of primitives, and 13 and 14 are runs of nulls with a one-byte and a four-byte count.
  // Lengths of strings take seven bits from each byte, lowest first, so FF FF FF FF 0F gives 32
  // set bits, which is -1 as an int32 and is refused as negative. In the case of the null run past
  // the end, a run of 4 meets an array of 3.
  const BadStream cases[] = {
      {"empty", "", "empty"},
      {"no header", Bytes().library(2, "L").end().s, "header"},
      {"version 2.0", Bytes().header(1, 2, 0).end().s, "version"},
      {"version 1.1", Bytes().header(1, 1, 1).end().s, "version"},
      {"no MessageEnd", Bytes().header().library(2, "L").classWithString(1).u8(10).s,
       "without MessageEnd"},
      {"unknown record", Bytes().header().u8(0x30).end().s, "unknown record"},
      {"ArraySingleObject", Bytes().header().u8(16).i32(1).i32(0).end().s, "not supported"},
      {"ClassWithMembers", Bytes().header().u8(3).i32(1).lps("C").i32(0).i32(2).end().s,
       "not supported"},
      {"MemberPrimitiveTyped value",
       Bytes().header().library(2, "L").classWithString(1).u8(8).u8(8).i32(5).end().s,
       "not supported"},
      {"null run as a member", withString(Bytes().u8(13).u8(2).s), "not supported"},
      {"ObjectNull at top level", Bytes().header().u8(10).end().s, "not supported"},
      {"Object member type",
       Bytes().header().library(2, "L").u8(5).i32(1).lps("C").i32(1).lps("o").u8(2).i32(2).end().s,
       "not supported"},
      {"Int64 member",
       Bytes()
           .header()
           .library(2, "L")
           .u8(5)
           .i32(1)
           .lps("C")
           .i32(1)
           .lps("n")
           .u8(0)
           .u8(9)
           .i32(2)
           .end()
           .s,
       "primitive type 9"},
      {"invalid primitive code",
       Bytes()
           .header()
           .library(2, "L")
           .u8(5)
           .i32(1)
           .lps("C")
           .i32(1)
           .lps("n")
           .u8(0)
           .u8(40)
           .i32(2)
           .end()
           .s,
       "invalid primitive"},
      {"undefined library", Bytes().header().classWithString(1, "C", 7).u8(10).end().s,
       "library 7"},
      {"duplicate id", withString(Bytes().string(1, "x").s), "used twice"},
      {"library and object share an id", withString(Bytes().string(2, "x").s), "used twice"},
      {"dangling reference", withString(Bytes().ref(9).s), "never appears"},
      {"reference to a library", withString(Bytes().ref(2).s), "library 2"},
      {"root that never appears",
       Bytes().header(5).library(2, "L").classWithString(1).u8(10).end().s, "root"},
      {"bool byte 2",
       Bytes()
           .header()
           .library(2, "L")
           .u8(5)
           .i32(1)
           .lps("C")
           .i32(1)
           .lps("b")
           .u8(0)
           .u8(1)
           .i32(2)
           .u8(2)
           .end()
           .s,
       "Boolean"},
      {"duplicate member names",
       Bytes()
           .header()
           .library(2, "L")
           .u8(5)
           .i32(1)
           .lps("C")
           .i32(2)
           .lps("b")
           .lps("b")
           .u8(0)
           .u8(0)
           .u8(1)
           .u8(1)
           .i32(2)
           .u8(0)
           .u8(0)
           .end()
           .s,
       "twice"},
      {"member count beyond the data",
       Bytes().header().library(2, "L").u8(5).i32(1).lps("C").i32(0x7FFFFFFF).end().s,
       "member count"},
      {"negative member count",
       Bytes().header().library(2, "L").u8(5).i32(1).lps("C").i32(-1).end().s, "negative"},
      {"string length beyond the data", withString(Bytes().u8(6).i32(3).u8(50).raw("abc").s),
       "exceeds"},
      {"length prefix of 6 bytes",
       withString(Bytes().u8(6).i32(3).raw(std::string("\x80\x80\x80\x80\x80\x00", 6)).s),
       "over 5 bytes"},
      {"length prefix above 2^31-1", withString(Bytes().u8(6).i32(3).raw("\xFF\xFF\xFF\xFF\x0F").s),
       "negative"},
      {"ClassWithId without a class", Bytes().header().u8(1).i32(1).i32(4).end().s,
       "describes no class"},
      {"ClassWithId pointing at a string",
       Bytes().header().string(3, "x").u8(1).i32(1).i32(3).end().s, "describes no class"},
      {"string where a class is declared",
       Bytes().header().library(2, "L").classWithObject(1, "C", "D").ref(3).string(3, "x").end().s,
       "a string where"},
      {"class where a string is declared",
       withString(Bytes().ref(3).s + Bytes().classWithString(3, "D").u8(10).s), "an object where"},
      {"object referenced twice",
       Bytes()
           .header()
           .library(2, "L")
           .u8(5)
           .i32(1)
           .lps("C")
           .i32(2)
           .lps("a")
           .lps("b")
           .u8(4)
           .u8(4)
           .lps("D")
           .i32(2)
           .lps("D")
           .i32(2)
           .i32(2)
           .ref(3)
           .ref(3)
           .classWithString(3, "D")
           .u8(10)
           .end()
           .s,
       "more than once"},
      {"root referenced from below",
       Bytes().header().library(2, "L").classWithObject(1, "C", "C").ref(1).end().s,
       "more than once"},
      {"jagged array",
       Bytes().header().library(2, "L").u8(7).i32(1).u8(1).i32(1).i32(0).u8(1).end().s,
       "single-dimensional"},
      {"rank 2 array",
       Bytes().header().library(2, "L").u8(7).i32(1).u8(0).i32(2).i32(0).u8(1).end().s, "rank 2"},
      {"negative array length", Bytes().header().u8(7).i32(1).u8(0).i32(1).i32(-1).u8(1).end().s,
       "negative"},
      {"null run past the array's end",
       Bytes().header().u8(7).i32(1).u8(0).i32(1).i32(3).u8(1).u8(13).u8(4).end().s,
       "past the end"},
      {"empty null run",
       Bytes().header().u8(7).i32(1).u8(0).i32(1).i32(3).u8(1).u8(14).i32(0).end().s, "empty run"},
      {"Int32 array longer than the data",
       Bytes().header().u8(15).i32(1).i32(1000).u8(8).i32(0).end().s, "exceeds"},
      {"Single array", Bytes().header().u8(15).i32(1).i32(1).u8(11).i32(0).end().s,
       "not supported"},
  };
  for (const BadStream& c : cases) {
    SCOPED_TRACE(c.what);
    Result<Value> v = decode(c.bytes);
    // Has to stop the test when it fails, since error() is read on the next line.
    ASSERT_FALSE(v);
    EXPECT_NE(v.error().find(c.message), std::string::npos) << v.error();
  }
}

TEST(NrbfDecode, RefusesInvalidUtf8Anywhere) {
  const char* bad[] = {
      "\xC3\x28",          // missing continuation
      "\x80",              // stray continuation
      "\xC3",              // cut sequence
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\xAF",      // overlong, three bytes
      "\xF0\x80\x80\xAF",  // overlong, four bytes
      "\xED\xA0\x80",      // high surrogate
      "\xED\xBF\xBF",      // low surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF5\x80\x80\x80",  // invalid lead
      "\xFF",
  };
  // None of these sequences contains a zero byte, so building a std::string from the pointer keeps
  // them whole.
  for (const char* s : bad) {
    SCOPED_TRACE(testing::PrintToString(std::string(s)));
    // The validator is tested directly first, then through the decoder with the same text as a
    // string value, a library name and a class name.
    EXPECT_FALSE(isValidUtf8(s));
    EXPECT_FALSE(decode(withString(Bytes().string(3, s).s)));
    // Names and library names go through the same check.
    EXPECT_FALSE(decode(Bytes().header().library(2, s).classWithString(1).u8(10).end().s));
    EXPECT_FALSE(decode(Bytes().header().library(2, "L").classWithString(1, s).u8(10).end().s));
  }
  // Several of these lie right beside a refused sequence: \xED\x9F\xBF comes just before the
  // surrogates that start at \xED\xA0\x80, and \xF4\x8F\xBF\xBF just before \xF4\x90\x80\x80. The
  // empty string is valid too.
  for (const char* s : {"", "plain", "\xC2\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF",
                        "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xE6\xAD\xA6\xE5\x99\xA8"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(s)));
    EXPECT_TRUE(isValidUtf8(s));
    Result<Value> v = decode(withString(Bytes().string(3, s).s));
    ASSERT_TRUE(v) << v.error();
    EXPECT_EQ(v->as<ClassObject>()->members[0].value, Value(std::string(s)));
  }
}

// Unusual streams that must still load. Tightening the decoder so that it refuses one of them
// would also refuse data that the runtime reads.
TEST(NrbfDecode, AcceptsWhatTheRuntimeAccepts) {
  // Bytes after MessageEnd are ignored.
  EXPECT_TRUE(decode(withString(Bytes().u8(10).s) + "garbage"));
  // A longer-than-needed (but at most 5-byte) length prefix.
  Result<Value> v = decode(
      withString(Bytes().u8(6).i32(3).raw(std::string("\x83\x80\x80\x80\x00", 5)).raw("abc").s));
  // The prefix 83 80 80 80 00 reads as 3: the low seven bits of the first byte give 3, the other
  // bytes add nothing, and the fifth ends the prefix because its high bit is clear. A sixth byte
  // is refused, as the table above checks.
  ASSERT_TRUE(v) << v.error();
  EXPECT_EQ(v->as<ClassObject>()->members[0].value, Value(std::string("abc")));
  // Objects written inline where a reference usually stands, with their library just before.
  v = decode(Bytes()
                 .header()
                 .library(2, "L")
                 .classWithObject(1, "C", "D")
                 .library(4, "M")
                 .classWithString(3, "D", 4)
                 .string(5, "x")
                 .end()
                 .s);
  ASSERT_TRUE(v) << v.error();
  const ClassObject* inner = v->as<ClassObject>()->members[0].value.as<ClassObject>();
  ASSERT_NE(inner, nullptr);
  // D belongs to library 4, "M", whose record stands between C and the value of C's member. The
  // decoder has to take in that library and still fill the member with the class that follows.
  EXPECT_EQ(inner->library, "M");
  EXPECT_EQ(inner->members[0].value, Value(std::string("x")));
}

TEST(NrbfDecode, LimitsBoundDepthRecordsAndExpansion) {
  // Classes nested inline, each holding the next: deeper than the limit is refused.
  auto nested = [](int depth) {
    // The root has id 10 and each class holds the next one directly as its only member, until
    // u8(10) closes the innermost with a null. A depth of 8 gives the ids 10 to 17.
    Bytes b;
    b.header(10).library(2, "L");
    for (int i = 0; i < depth; ++i) b.classWithObject(10 + i, "N", "N");
    return b.u8(10).end().s;
  };
  DecodeLimits limits;
  limits.maxDepth = 8;
  // Eight levels are still accepted with a limit of 8, so the limit itself is a permitted depth.
  EXPECT_TRUE(decode(nested(8), limits));
  Result<Value> deep = decode(nested(10), limits);
  ASSERT_FALSE(deep);
  EXPECT_NE(deep.error().find("nested too deeply"), std::string::npos) << deep.error();
  // The default limit holds against a nesting bomb without exhausting the stack.
  EXPECT_FALSE(decode(nested(100000)));

  // The same, built from references instead of inline records.
  Bytes chain;
  chain.header(10).library(2, "L");
  // Each class refers forward to the next id, and the last one in the loop, 29, refers to 30,
  // which is added below. The records stand side by side in the stream, so the depth of 21 only
  // shows when the references are followed.
  for (int i = 0; i < 20; ++i) chain.classWithObject(10 + i, "N", "N").ref(11 + i);
  chain.classWithObject(30, "N", "N").u8(10).end();
  Result<Value> longChain = decode(chain.s, limits);
  ASSERT_FALSE(longChain);
  EXPECT_NE(longChain.error().find("nested too deeply"), std::string::npos) << longChain.error();

  // Back to the defaults, so that the depth limit of 8 plays no part in the checks that follow.
  limits = DecodeLimits{};
  limits.maxRecords = 3;
  // The header, library, class, string and end marker make five records, more than the three
  // allowed.
  EXPECT_FALSE(decode(withString(Bytes().string(3, "x").s), limits));

  // One 64 KiB string referenced from many members would expand far beyond the file.
  Bytes many;
  // 2000 members of 65536 bytes each would take 131,072,000 bytes once every member has its own
  // copy, while the stream itself stays below 100 KB.
  const int refs = 2000;
  many.header().library(2, "L").u8(5).i32(1).lps("C").i32(refs);
  // The names have to differ, because a class with two members of the same name is refused. All
  // the names come first, then all the member types.
  for (int i = 0; i < refs; ++i) many.lps("m" + std::to_string(i));
  for (int i = 0; i < refs; ++i) many.u8(1);
  many.i32(2).string(3, std::string(65536, 'x'));
  // Starts at 1 because the first member holds the string record itself; the other 1999 refer to
  // it by its id, 3.
  for (int i = 1; i < refs; ++i) many.ref(3);
  Result<Value> expanded = decode(many.end().s);
  ASSERT_FALSE(expanded);
  EXPECT_NE(expanded.error().find("size limit"), std::string::npos) << expanded.error();
}

TEST(NrbfDecode, HugeLengthsAllocateOnlyWhatTheBytesHold) {
  // An array of 2^31-1 slots that are all null costs nothing: the length is kept, the nulls
  // are implied.
  Result<Value> v = decode(Bytes()
                               .header()
                               .u8(7)
                               .i32(1)
                               .u8(0)
                               .i32(1)
                               .i32(0x7FFFFFFF)
                               .u8(1)
                               .u8(14)
                               .i32(0x7FFFFFFF)
                               .end()
                               .s);
  ASSERT_TRUE(v) << v.error();
  EXPECT_EQ(v->as<ObjectArray>()->length, 0x7FFFFFFF);
  // Nulls at the end of an array are not stored as elements, so the length has to be read from
  // length and not from the size of elements.
  EXPECT_TRUE(v->as<ObjectArray>()->elements.empty());
  // The same run followed by a string would have to materialize the nulls: refused.
  Result<Value> inner = decode(Bytes()
                                   .header()
                                   .u8(7)
                                   .i32(1)
                                   .u8(0)
                                   .i32(1)
                                   .i32(0x7FFFFFFF)
                                   .u8(1)
                                   .u8(14)
                                   .i32(0x7FFFFFFE)
                                   .string(2, "x")
                                   .end()
                                   .s);
  // The stream is complete in itself: 0x7FFFFFFE nulls and one string fill the 0x7FFFFFFF slots
  // exactly, so the refusal is not about a wrong count.
  EXPECT_FALSE(inner);
  // An array that claims 2^31-1 elements but holds two and then ends.
  EXPECT_FALSE(decode(
      Bytes().header().u8(7).i32(1).u8(0).i32(1).i32(0x7FFFFFFF).u8(1).u8(10).u8(10).end().s));
}

}  // namespace
}  // namespace hb::nrbf
