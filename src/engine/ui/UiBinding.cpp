/*
 * Turns listeners stored as data into calls by name, and back into data. The target is resolved at
 * each call, not at load, so a listener whose target has since gone only logs an error.
 */
#include "engine/ui/UiBinding.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace hb {

void UiBinding::invoke(const Value& value) const {
  Object* o = target.get();
  if (!o) {
    Log::error("UI listener '" + method + "' has no target");
    return;
  }
  // The binding's own argument wins: a toggle sending true to a binding with arg false delivers
  // false.
  const Value& a = arg.isNull() ? value : arg;
  if (method == "SetActive") {
    o->setActive(a.isNull() ? true : a.asBool());
    return;
  }
  o->sendMessage(method, a);
}

bool FieldCodec<UiBinding>::read(const Value& v, UiBinding& out, LoadContext& c) {
  if (!v.isObject()) {
    c.fail("expected a listener {\"target\", \"method\", \"arg\"}");
    return false;
  }
  out = UiBinding{};
  // Later keys are still read after a failure, so one load reports each bad key.
  bool ok = true;
  for (const auto& [key, value] : v.members()) {
    if (key == "target") {
      ok &= FieldCodec<Ref<Object>>::read(value, out.target, c);
    } else if (key == "method") {
      ok &= FieldCodec<std::string>::read(value, out.method, c);
    } else if (key == "arg") {
      out.arg = value;
    } else {
      c.fail("unknown key '" + key + "' in a listener");
      ok = false;
    }
  }
  if (out.method.empty()) {
    c.fail("a listener needs a \"method\"");
    ok = false;
  }
  return ok;
}

Value FieldCodec<UiBinding>::write(const UiBinding& b, DumpContext& d) {
  Value v = Value::object();
  v.set("target", FieldCodec<Ref<Object>>::write(b.target, d));
  v.set("method", b.method);
  // Left out when null, so reading it back still lets the widget's value through.
  if (!b.arg.isNull()) v.set("arg", b.arg);
  return v;
}

}  // namespace hb
