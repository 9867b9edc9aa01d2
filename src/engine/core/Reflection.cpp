/*
 * Moves the state of described types between live objects and Values, working on untyped pointers
 * through the closures in their TypeInfo. A process-wide registry maps type names to TypeInfos,
 * and lookups and field walks follow the base links from there. Loading runs from readFields
 * through a field's read closure to a codec below; a failure leaves its message in the LoadContext
 * and travels back up as false. Writing takes the opposite path and turns references into paths or
 * asset keys. A tree is copied in two passes, copyFields and then remapFields.
 */
#include "engine/core/Reflection.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"

namespace hb {

namespace {
// A function-local static, because HB_REGISTER adds types during static initialisation of other
// source files, whose order is not fixed; the map is built on first use. The transparent
// comparator lets find look up a string_view without making a string.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& registry() {
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> r;
  return r;
}
}  // namespace

std::string DumpContext::pathOf(const Object* o) {
  return o ? o->path() : std::string();
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (auto& [k, v] : registry()) out.push_back(v.get());
  return out;
}

// A name that is already present gives back its existing TypeInfo. The address stays valid as more
// types are added, which staticType and the base links rely on.
TypeInfo& TypeRegistry::add(std::string name) {
  auto& slot = registry()[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = std::move(name);
  return *slot;
}

// The search goes from the derived type to its bases, so a derived field hides a base field of the
// same name.
const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

const RoutineInfo* TypeInfo::routine(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& r : t->routines)
      if (r.name == n) return &r;
  return nullptr;
}

// Compares addresses, not names, which works because a name has a single TypeInfo. A type counts
// as being itself.
bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

void TypeInfo::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (base) base->forEachField(fn);
  for (const auto& f : fields) fn(f);
}

// Both pointers must be to objects of this type. The base's closures get the same address and cast
// it to the base type, so the base must start where the derived object starts. Copied Refs still
// point at the old targets until remapFields runs.
void TypeInfo::copyFields(void* dst, const void* src) const {
  if (base) base->copyFields(dst, src);
  for (const auto& f : fields) f.copy(dst, src);
}

void TypeInfo::remapFields(void* owner, const RemapTable& table) const {
  if (base) base->remapFields(owner, table);
  // The remap function is empty for fields without references, and calling an empty std::function
  // would throw.
  for (const auto& f : fields)
    if (f.remap) f.remap(owner, table);
}

Value TypeInfo::writeFields(const void* owner, DumpContext& ctx) const {
  Value v = Value::object();
  forEachField([&](const FieldInfo& f) { v.set(f.name, f.write(owner, ctx)); });
  return v;
}

bool TypeInfo::readFields(void* owner, const Value& v, LoadContext& ctx,
                          const std::vector<std::string_view>& ignoredKeys) const {
  if (!v.isObject()) {
    ctx.fail("expected an object for " + name);
    return false;
  }
  // A bad member does not stop the loop, so one load reports all the problems here. Members read
  // before or after it are still stored, and fields that v does not mention keep their values.
  bool ok = true;
  for (const auto& [key, value] : v.members()) {
    bool ignored = false;
    for (auto k : ignoredKeys) ignored |= (k == key);
    if (ignored) continue;
    const FieldInfo* f = field(key);
    if (!f) {
      ctx.fail("unknown field '" + key + "' in " + name);
      ok = false;
      continue;
    }
    if (!f->read(owner, value, ctx)) {
      ctx.fail("bad value for field '" + key + "' of " + name);
      ok = false;
    }
  }
  return ok;
}

bool readNumber(const Value& v, double& out, LoadContext& c) {
  if (v.isNumber() || v.isBool()) {
    out = v.asNumber();
    return true;
  }
  c.fail("expected a number");
  return false;
}

namespace {
// A scalar from a file as an error message shows it.
std::string shown(const Value& v) {
  if (v.isString()) return "\"" + v.asString() + "\"";
  if (v.isBool()) return v.asBool() ? "true" : "false";
  if (v.isNumber()) {
    char buf[32];
    // 17 significant digits tell any two doubles apart, at the price of showing 0.1 as
    // 0.10000000000000001. The longest result, with sign and exponent, fits the buffer.
    std::snprintf(buf, sizeof buf, "%.17g", v.asNumber());
    return buf;
  }
  return v.isNull() ? "null" : v.isArray() ? "(a list)" : "(an object)";
}
}  // namespace

bool readNumberIn(const Value& v, double lo, double hi, bool whole, double& out, LoadContext& c) {
  if (!readNumber(v, out, c)) return false;
  // Written as a negated test so that NaN, for which both comparisons are false, is rejected too.
  if (!(out >= lo && out <= hi)) {
    c.fail("the number " + shown(v) + " is out of range for this field");
    return false;
  }
  if (whole && out != std::trunc(out)) {
    c.fail("expected a whole number, not " + shown(v));
    return false;
  }
  return true;
}

namespace {
bool knownName(const char* kind, const char* file, const std::string& name, LoadContext& c) {
  if (name.empty() || c.knowsName(kind, name)) return true;
  c.fail(std::string("no ") + kind + " named '" + name + "' in " + file);
  return false;
}
}  // namespace

bool spriteName(const std::string& name, LoadContext& c) {
  return knownName("sprite", "sprites.json", name, c);
}

bool soundName(const std::string& name, LoadContext& c) {
  return knownName("sound", "sounds.json", name, c);
}

void failEnum(const Value& v, const std::vector<std::string>& names, LoadContext& c) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + ("\"" + n + "\"");
  c.fail("unknown value " + shown(v) + ": expected one of " + list);
}

// The enum codec also comes here for a number that matches none of the values, when names are
// required.
void failEnumNumber(const Value& v, const std::vector<std::string>& names, LoadContext& c) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + ("\"" + n + "\"");
  c.fail("the value is given by its number " + shown(v) + ": write its name, one of " + list);
}

bool FieldCodec<bool>::read(const Value& v, bool& out, LoadContext& c) {
  if (v.isBool() || v.isNumber()) {
    out = v.asBool();
    return true;
  }
  c.fail("expected true or false");
  return false;
}

bool FieldCodec<std::string>::read(const Value& v, std::string& out, LoadContext& c) {
  if (v.isString()) {
    out = v.asString();
    return true;
  }
  // An explicit null empties the string, while a missing key leaves it as it was.
  if (v.isNull()) {
    out.clear();
    return true;
  }
  c.fail("expected a string");
  return false;
}

namespace {
// The caller fills out with defaults and gives it room for maxN floats; whatever the data omits
// keeps its default. The minimum count applies to arrays only, so an object may name just some of
// the keys.
bool readFloats(const Value& v, float* out, size_t minN, size_t maxN, LoadContext& c) {
  if (v.isArray() && v.size() >= minN && v.size() <= maxN) {
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].isNumber()) {
        c.fail("expected numbers");
        return false;
      }
      out[i] = static_cast<float>(v[i].asNumber());
    }
    return true;
  }
  if (v.isObject()) {
    static const char* keys[] = {"x", "y", "z", "w"};
    for (size_t i = 0; i < maxN && i < 4; ++i)
      if (const Value* m = v.find(keys[i])) out[i] = static_cast<float>(m->asNumber());
    return true;
  }
  c.fail("expected an array of " + std::to_string(minN) + " to " + std::to_string(maxN) +
         " numbers");
  return false;
}
}  // namespace

bool FieldCodec<Vec2>::read(const Value& v, Vec2& out, LoadContext& c) {
  // Starting from the current value lets {"y": 5} change y alone.
  float f[2] = {out.x, out.y};
  if (!readFloats(v, f, 2, 2, c)) return false;
  out = {f[0], f[1]};
  return true;
}
Value FieldCodec<Vec2>::write(const Vec2& v, DumpContext&) {
  Value a = Value::array();
  a.push(v.x);
  a.push(v.y);
  return a;
}

bool FieldCodec<Vec3>::read(const Value& v, Vec3& out, LoadContext& c) {
  // z starts at 0, not at its current value, so [3, 4] reads as (3, 4, 0).
  float f[3] = {out.x, out.y, 0};
  if (!readFloats(v, f, 2, 3, c)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}
Value FieldCodec<Vec3>::write(const Vec3& v, DumpContext&) {
  Value a = Value::array();
  a.push(v.x);
  a.push(v.y);
  a.push(v.z);
  return a;
}

namespace {
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
}  // namespace

bool FieldCodec<Color>::read(const Value& v, Color& out, LoadContext& c) {
  if (v.isString()) {
    // "#rrggbb" or "#rrggbbaa"
    const std::string& s = v.asString();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float ch[4] = {1, 1, 1, 1};
      // Each pass reads the two digits after position i. "#ff8000" has size 7: i = 0, 2, 4 give
      // 255, 128 and 0, so about 1, 0.502 and 0, and at i = 4 the end is reached with alpha still
      // 1. A bad digit leaves the loop for the error below, with out untouched.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) break;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        if (i + 3 >= s.size()) {
          out = {ch[0], ch[1], ch[2], ch[3]};
          return true;
        }
      }
    }
    c.fail("expected a colour like #rrggbb or #rrggbbaa");
    return false;
  }
  float f[4] = {1, 1, 1, 1};
  if (!readFloats(v, f, 3, 4, c)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}
Value FieldCodec<Color>::write(const Color& v, DumpContext&) {
  Value a = Value::array();
  a.push(v.r);
  a.push(v.g);
  a.push(v.b);
  a.push(v.a);
  return a;
}

Object* resolveObjectRef(const Value& v, LoadContext& c) {
  if (!v.isString()) {
    c.fail("expected an object path");
    return nullptr;
  }
  Object* o = c.resolveObject(v.asString());
  if (!o) c.fail("no object at '" + v.asString() + "'");
  return o;
}

Value writeObjectRef(const Object* o, DumpContext& d) {
  return o ? Value(d.pathOf(o)) : Value();
}

// Only the owner's path is written. On reading, the field's type picks the component, so with
// several of that type on one object the first is found.
Value writeComponentRef(const Component* c, DumpContext& d) {
  return c ? writeObjectRef(&c->object(), d) : Value();
}

Component* findComponentByType(Object* o, const TypeInfo& t) {
  for (auto& c : o->components())
    if (c->typeInfo().isA(t)) return c.get();
  return nullptr;
}

// The codec casts the result to the class that kind describes, so resolveAsset must return an
// asset of that kind. A numeric id is looked up by its whole part as text: 12 becomes "12".
Asset* resolveAssetRef(const Value& v, const TypeInfo& kind, LoadContext& c) {
  std::string id;
  if (v.isString()) {
    id = v.asString();
  } else if (v.isNumber()) {
    id = std::to_string(static_cast<long long>(v.asNumber()));
  } else {
    c.fail("expected an asset id for " + kind.name);
    return nullptr;
  }
  Asset* a = c.resolveAsset(kind.name, id);
  if (!a) c.fail("no " + kind.name + " asset with id '" + id + "'");
  return a;
}

Value writeAssetRef(const Asset* a) {
  return a ? Value(a->assetKey) : Value();
}

}  // namespace hb
