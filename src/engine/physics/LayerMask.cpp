/*
 * Converts layer masks between their data form and the 32 bits held in memory. Reading takes
 * either a whole number as raw bits or a list of names and numbers, and a context that requires
 * names refuses both numeric forms.
 */
#include "engine/physics/LayerMask.h"

#include <cmath>
#include <string>

#include "engine/core/Value.h"

namespace hb {

namespace {
// Must pass before a double is cast to an integer, since casting a value out of range is
// undefined. NaN, infinities and fractions such as 2.5 fail.
bool wholeIn(double d, double lo, double hi) {
  return std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi;
}
}  // namespace

bool FieldCodec<LayerMask>::read(const Value& v, LayerMask& out, LoadContext& c) {
  const char* expected =
      "expected a layer mask: a list of layer names or numbers 0 to 31, or the mask's bits";
  if (v.isNumber()) {
    if (!wholeIn(v.asNumber(), 0, 4294967295.0)) {
      c.fail(expected);
      return false;
    }
    if (c.namesRequired()) {
      c.fail("the layer mask is given as bits: list the layers by name");
      return false;
    }
    out.bits = static_cast<uint32_t>(v.asNumber());
    return true;
  }
  if (!v.isArray()) {
    c.fail(expected);
    return false;
  }
  // Built apart from `out`, so a bad item halfway leaves the caller's mask as it was.
  LayerMask m;
  for (const Value& item : v.items()) {
    int layer = -1;
    if (item.isString()) {
      layer = c.layerNamed(item.asString());
      if (layer < 0 || layer > 31) {
        c.fail("no physics layer named '" + item.asString() + "' in physics.json");
        return false;
      }
    } else if (item.isNumber() && wholeIn(item.asNumber(), 0, 31)) {
      if (c.namesRequired()) {
        c.fail("layer " + std::to_string(static_cast<int>(item.asNumber())) +
               " is given by its number: write its name");
        return false;
      }
      layer = static_cast<int>(item.asNumber());
    } else {
      c.fail("expected layer names or numbers 0 to 31 in the layer mask");
      return false;
    }
    // Repeated layers do no harm; [16, 17] gives 0x30000.
    m.bits |= 1u << layer;
  }
  out = m;
  return true;
}

Value FieldCodec<LayerMask>::write(const LayerMask& v, DumpContext&) {
  Value a = Value::array();
  for (int l = 0; l < 32; ++l)
    if (v.contains(l)) a.push(l);
  return a;
}

}  // namespace hb
