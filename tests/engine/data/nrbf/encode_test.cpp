/*
 * Pins down the NRBF encoder in two ways: its output is compared byte for byte with streams built
 * by hand through Bytes, and encoded values are decoded again and compared with the original. The
 * hand-built streams also fix the order in which encode gives out object ids and writes records,
 * so a change there fails these tests even if the decoder could still read the result. The last
 * test covers values for which encode must return an error instead of a stream.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/data/nrbf/Decoder.h"
#include "engine/data/nrbf/Encoder.h"
#include "engine/data/nrbf/stream_builder.h"

namespace hb::nrbf {
namespace {

using test::Bytes;

// Header with the defaults of header(): root id 1, version 1.0. An expected stream that starts
// with it must therefore give id 1 to its outermost object.
const std::string kHeader = Bytes().header().s;

// The library comes last here so that it can default to "L", while ClassObject takes it before the
// members. A class without a library can't be made this way; build the ClassObject directly with
// std::nullopt.
ClassObject classWith(std::string name, std::vector<Member> members, std::string lib = "L") {
  return ClassObject{std::move(name), std::move(lib), std::move(members)};
}

// A root array of strings: `length` slots, the given first elements, nulls after them.
std::string encodedStringArray(int32_t length, std::vector<Value> elements) {
  ObjectArray a{TypeInfo::string(), length, std::move(elements)};
  Result<std::string> out = encode(Value(std::move(a)));
  // EXPECT, because gtest's ASSERT macros need a function returning void. After a failure the
  // empty string goes back to the caller, whose comparison then fails as well.
  EXPECT_TRUE(out) << out.error();
  return out ? *out : std::string();
}

TEST(NrbfEncode, FoldsRunsOfNulls) {
  // BinaryArray id 1, single, rank 1, then the element type String (no extra info).
  auto arrayHead = [](int32_t length) {
    return Bytes().u8(7).i32(1).u8(0).i32(1).i32(length).u8(1).s;
  };
  struct Case {
    int32_t nulls;
    std::string record;
  };
  // The counts sit on the borders between the three null records: a single null is the bare byte
  // 10, 2 to 255 nulls are 13 with a one-byte count, and from 256 on it is 14 with a four-byte
  // count. The largest int32 shows that implied nulls need no stored elements.
  const Case cases[] = {
      {1, Bytes().u8(10).s},
      {2, Bytes().u8(13).u8(2).s},
      {255, Bytes().u8(13).u8(255).s},
      {256, Bytes().u8(14).i32(256).s},
      {298, Bytes().u8(14).i32(298).s},
      {0x7FFFFFFF, Bytes().u8(14).i32(0x7FFFFFFF).s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nulls);
    // Trailing nulls, implied by the length ...
    EXPECT_EQ(encodedStringArray(c.nulls, {}), kHeader + arrayHead(c.nulls) + c.record + "\x0B");
    // The largest case stops here: spelling it out would need over two billion Values, and c.nulls
    // + 1 would overflow int32_t.
    if (c.nulls > 1000) continue;
    // ... or spelled out, and in front of an element.
    std::vector<Value> elements(size_t(c.nulls), Value());
    // Nulls use up no ids, so this string gets id 2 whatever the run length. With 2 nulls the
    // length is 3 and the body reads 13, 2, then string 2 "a", then the end record.
    elements.push_back(Value(std::string("a")));
    EXPECT_EQ(encodedStringArray(c.nulls + 1, elements),
              kHeader + arrayHead(c.nulls + 1) + c.record + Bytes().string(2, "a").end().s);
  }
}

TEST(NrbfEncode, SharesEqualStringsUnlessAskedNotTo) {
  ClassObject c = classWith("C", {{"a", TypeInfo::string(), Value(std::string("x"))},
                                  {"b", TypeInfo::string(), Value(std::string("x"))},
                                  {"c", TypeInfo::string(), Value(std::string())},
                                  {"d", TypeInfo::string(), Value(std::string())},
                                  {"e", TypeInfo::string(), Value()}});
  // Everything up to the member values, common to both modes because sharing affects only the
  // values. The library record comes before the class yet has id 2, since the root keeps id 1;
  // strings therefore start at 3.
  std::string head = Bytes()
                         .header()
                         .library(2, "L")
                         .u8(5)
                         .i32(1)
                         .lps("C")
                         .i32(5)
                         .lps("a")
                         .lps("b")
                         .lps("c")
                         .lps("d")
                         .lps("e")
                         .u8(1)
                         .u8(1)
                         .u8(1)
                         .u8(1)
                         .u8(1)
                         .i32(2)
                         .s;
  Result<std::string> shared = encode(Value(c));
  ASSERT_TRUE(shared) << shared.error();
  // The second "x" becomes a reference to 3 and the second empty string one to 4, while the null
  // member is a null record and takes no id.
  EXPECT_EQ(*shared, head + Bytes().string(3, "x").ref(3).string(4, "").ref(4).u8(10).end().s);

  // Sharing is the default, as the call above passes no options. With it off, the second "x" is a
  // new object with id 4, which moves the empty string to 5.
  EncodeOptions distinct;
  distinct.shareEqualStrings = false;
  Result<std::string> separate = encode(Value(c), distinct);
  ASSERT_TRUE(separate) << separate.error();
  // The empty string stays a single object.
  EXPECT_EQ(*separate,
            head + Bytes().string(3, "x").string(4, "x").string(5, "").ref(5).u8(10).end().s);
}

TEST(NrbfEncode, DescribesAClassOnceAndReusesItsMetadata) {
  Member flag{"f", TypeInfo::of(PrimitiveType::Boolean), Value(true)};
  ObjectArray items{TypeInfo::classIn("E", "L"), 3, {}};
  items.elements.emplace_back(classWith("E", {flag}));
  items.elements.emplace_back(classWith("E", {flag}));
  // Same name, other members: described again rather than miswritten as the first layout.
  items.elements.emplace_back(
      classWith("E", {{"g", TypeInfo::of(PrimitiveType::Int32), Value(int32_t{7})}}));
  Value root(classWith("R", {{"items", TypeInfo::classIn("E[]", "L"), Value(items)}}));

  Result<std::string> out = encode(root);
  ASSERT_TRUE(out) << out.error();
  // Nested objects follow their owner, which holds only references: R points to array 3, and the
  // array to 4, 5 and 6. The first E carries its full description. The second is record 1 with its
  // own id 5, then 4 as the object whose description it reuses, then its value. The third has
  // member "g", so it gets a full record again.
  std::string expected = Bytes()
                             .header()
                             .library(2, "L")
                             .u8(5)
                             .i32(1)
                             .lps("R")
                             .i32(1)
                             .lps("items")
                             .u8(4)
                             .lps("E[]")
                             .i32(2)
                             .i32(2)
                             .ref(3)
                             .u8(7)
                             .i32(3)
                             .u8(0)
                             .i32(1)
                             .i32(3)
                             .u8(4)
                             .lps("E")
                             .i32(2)
                             .ref(4)
                             .ref(5)
                             .ref(6)
                             .u8(5)
                             .i32(4)
                             .lps("E")
                             .i32(1)
                             .lps("f")
                             .u8(0)
                             .u8(1)
                             .i32(2)
                             .u8(1)
                             .u8(1)
                             .i32(5)
                             .i32(4)
                             .u8(1)
                             .u8(5)
                             .i32(6)
                             .lps("E")
                             .i32(1)
                             .lps("g")
                             .u8(0)
                             .u8(8)
                             .i32(2)
                             .i32(7)
                             .end()
                             .s;
  EXPECT_EQ(*out, expected);
  Result<Value> back = decode(*out);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, root);
}

TEST(NrbfEncode, RoundTripsEveryKindOfValue) {
  // A quiet NaN with the sign bit set, so a lost sign would show. memcpy puts the exact bits into
  // the float without a conversion.
  uint32_t nanBits = 0xFFC00000u;
  float nan;
  std::memcpy(&nan, &nanBits, 4);
  ClassObject inner =
      classWith("Inner", {{"n", TypeInfo::of(PrimitiveType::Int32), Value(int32_t{-5})}}, "Other");
  // No library here, unlike the other classes, and "é" takes two bytes in UTF-8, so a length
  // counted in characters would be wrong.
  ClassObject sys{
      "System.Thing", std::nullopt, {{"t", TypeInfo::string(), Value(std::string("é"))}}};
  // Three elements for five slots: the last two are implied nulls and must still compare equal
  // after decoding. The repeated "a" is written as a reference, which the decoder has to resolve.
  ObjectArray strings{
      TypeInfo::string(), 5, {Value(std::string("a")), Value(), Value(std::string("a"))}};
  // The 200-character string needs a two-byte length prefix (0xC8, 0x01), as seven bits hold at
  // most 127. "inner" and "none" declare the same class type, one with an object and one with
  // null.
  Value root(classWith(
      "Root",
      {{"b", TypeInfo::of(PrimitiveType::Boolean), Value(false)},
       {"i", TypeInfo::of(PrimitiveType::Int32), Value(int32_t{INT32_MIN})},
       {"f", TypeInfo::of(PrimitiveType::Single), Value(nan)},
       {"z", TypeInfo::of(PrimitiveType::Single), Value(-0.0f)},
       {"s", TypeInfo::string(), Value(std::string(200, 'q'))},
       {"null", TypeInfo::string(), Value()},
       {"inner", TypeInfo::classIn("Inner", "Other"), Value(inner)},
       {"sys", TypeInfo::systemClass("System.Thing"), Value(sys)},
       {"strings", TypeInfo::systemClass("System.String[]"), Value(strings)},
       {"ints", TypeInfo::primitiveArray(PrimitiveType::Int32), Value(Int32Array{{1, -1, 0}})},
       {"none", TypeInfo::classIn("Inner", "Other"), Value()}}));
  Result<std::string> out = encode(root);
  ASSERT_TRUE(out) << out.error();
  Result<Value> back = decode(*out);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, root);
  // NaN keeps its bits and -0 its sign: compared bit for bit.
  EXPECT_NE(Value(0.0f), Value(-0.0f));
}

TEST(NrbfEncode, RefusesValuesItCannotWriteFaithfully) {
  // Wraps a single member in an otherwise valid class, so a refusal can only come from that
  // member.
  auto one = [](Member m) { return Value(classWith("C", {std::move(m)})); };
  struct Case {
    const char* what;
    Value root;
  };
  // Values must match the declared type exactly, with no conversion between bool, int and float.
  // Null is refused for a primitive, though a String member may hold it. In the UTF-8 case 0xC3
  // needs a continuation byte and 0x28 is none; the bad member name has a null value so that the
  // name alone is at fault.
  const Case cases[] = {
      {"an int in a Boolean", one({"m", TypeInfo::of(PrimitiveType::Boolean), Value(int32_t{1})})},
      {"a float in an Int32", one({"m", TypeInfo::of(PrimitiveType::Int32), Value(1.0f)})},
      {"a null Single", one({"m", TypeInfo::of(PrimitiveType::Single), Value()})},
      {"an int in a String", one({"m", TypeInfo::string(), Value(int32_t{1})})},
      {"a string in a Class", one({"m", TypeInfo::classIn("D", "L"), Value(std::string("x"))})},
      {"ints in a Class", one({"m", TypeInfo::classIn("D", "L"), Value(Int32Array{})})},
      {"invalid UTF-8", one({"m", TypeInfo::string(), Value(std::string("\xC3\x28"))})},
      {"an invalid member name", one({"\xFF", TypeInfo::string(), Value()})},
      {"an Object member", one({"m", TypeInfo{BinaryType::Object, {}, {}, {}}, Value()})},
      {"more elements than the length",
       Value(
           ObjectArray{TypeInfo::string(), 1, {Value(std::string("a")), Value(std::string("b"))}})},
      {"an array of ints", Value(ObjectArray{TypeInfo::of(PrimitiveType::Int32), 1, {}})},
      {"a primitive root", Value(int32_t{3})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(encode(c.root));
  }
}

}  // namespace
}  // namespace hb::nrbf
