#pragma once
#include <string>

#include "engine/core/Reflection.h"

namespace hb {

/// A listener written in data: calls `method` by name on the components of `target`, with `arg`
/// when given (a widget's own value otherwise, for sliders and toggles). Besides component
/// methods, "SetActive" shows or hides the target object itself.
///   {"target": "/UI/Home", "method": "SetActive", "arg": false}
struct UiBinding {
  Ref<Object> target;
  std::string method;
  Value arg;

  /// Calls the bound method; `value` is used when the binding has no argument of its own.
  void invoke(const Value& value = Value()) const;
};

template <>
struct FieldCodec<UiBinding> {
  static bool read(const Value& v, UiBinding& out, LoadContext& c);
  static Value write(const UiBinding& b, DumpContext& d);
  static void remap(UiBinding& b, const RemapTable& t) {
    FieldCodec<Ref<Object>>::remap(b.target, t);
  }
};

}  // namespace hb
