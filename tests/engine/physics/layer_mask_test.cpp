/*
 * Checks how a layer mask is read from data, as a list of layer numbers or as one number holding
 * the bits, and how it is written back as a list. Reading goes through a small load context that
 * keeps the failure message, so result, field and message can be compared.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Value.h"

using namespace hb;

namespace {

// Resolves no objects or assets and keeps the last failure message; an empty one means nothing
// failed.
struct FailOnly : LoadContext {
  Object* resolveObject(std::string_view) override { return nullptr; }
  Asset* resolveAsset(std::string_view, std::string_view) override { return nullptr; }
  void fail(std::string message) override { failure = std::move(message); }
  std::string failure;
};

Value list(std::initializer_list<Value> items) {
  Value a = Value::array();
  for (const Value& v : items) a.push(v);
  return a;
}

TEST(LayerMask, ReadsLayerListsOrBitsAndRefusesAnythingElse) {
  struct Case {
    const char* name;
    Value data;
    bool ok;
    // Expected mask after the read: layers 16 and 17 give 0x10000 + 0x20000 = 0x30000, and refused
    // data leaves the starting 7.
    uint32_t bits;
  } cases[] = {
      {"two layers", list({16, 17}), true, 0x30000u},
      {"layer 0 and 31", list({0, 31}), true, 0x80000001u},
      {"empty list", Value::array(), true, 0},
      {"bits", Value(65536), true, 65536},
      {"all bits", Value(4294967295.0), true, 0xffffffffu},
      {"layer 32", list({32}), false, 7},
      {"negative layer", list({-1}), false, 7},
      {"fractional layer", list({1.5}), false, 7},
      {"a name, with no layer file to name it", list({"Arena"}), false, 7},
      {"negative bits", Value(-1), false, 7},
      {"bits past 32", Value(4294967296.0), false, 7},
      {"string", Value("Arena"), false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailOnly ctx;
    LayerMask m(7);  // a refused value leaves the field alone
    EXPECT_EQ(FieldCodec<LayerMask>::read(c.data, m, ctx), c.ok);
    EXPECT_EQ(m.bits, c.bits);
    EXPECT_EQ(ctx.failure.empty(), c.ok) << ctx.failure;
  }
}

TEST(LayerMask, WritesItsLayerListWhichReadsBack) {
  DumpContext dump;
  LayerMask m = LayerMask::of({0, 9, 16, 31});
  Value v = FieldCodec<LayerMask>::write(m, dump);
  ASSERT_TRUE(v.isArray());
  ASSERT_EQ(v.items().size(), 4u);
  // The list is in ascending layer order, so index 1 holds layer 9.
  EXPECT_EQ(v.items()[1].asNumber(), 9);
  FailOnly ctx;
  LayerMask back;
  EXPECT_TRUE(FieldCodec<LayerMask>::read(v, back, ctx));
  EXPECT_EQ(back, m);
  EXPECT_TRUE(m.contains(16));
  EXPECT_FALSE(m.contains(17));
  // Shifting a 32-bit value by 32 is undefined in C++, so this needs a range check; a wrapped
  // shift would find layer 0, which is set.
  EXPECT_FALSE(m.contains(32));
}

}  // namespace
