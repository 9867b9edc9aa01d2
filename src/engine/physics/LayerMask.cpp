#include "engine/physics/LayerMask.h"

#include <cmath>

#include "engine/core/Value.h"

namespace hb {

namespace {
bool wholeIn(double d, double lo, double hi) {
  return std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi;
}
}  // namespace

bool FieldCodec<LayerMask>::read(const Value& v, LayerMask& out, LoadContext& c) {
  if (v.isNumber()) {
    if (!wholeIn(v.asNumber(), 0, 4294967295.0)) {
      c.fail("expected a layer mask: a list of layer numbers 0 to 31, or the mask's bits");
      return false;
    }
    out.bits = static_cast<uint32_t>(v.asNumber());
    return true;
  }
  if (!v.isArray()) {
    c.fail("expected a layer mask: a list of layer numbers 0 to 31, or the mask's bits");
    return false;
  }
  LayerMask m;
  for (const Value& item : v.items()) {
    if (!item.isNumber() || !wholeIn(item.asNumber(), 0, 31)) {
      c.fail("expected layer numbers 0 to 31 in the layer mask");
      return false;
    }
    m.bits |= 1u << static_cast<int>(item.asNumber());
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
