#pragma once
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace hb {

class Object;
class Component;
class Asset;
class Routine;
struct TypeInfo;

/// Resolves names found in data: objects by path, assets by kind and id.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// An object by path ("Body/Head", "/Level/Spawn" from the scene root); nullptr when absent.
  virtual Object* resolveObject(std::string_view path) = 0;
  virtual Asset* resolveAsset(std::string_view kind, std::string_view id) = 0;
  virtual void fail(std::string message) = 0;
  /// Whether a name of `kind` ("sprite", "sound") that another file defines exists; true when
  /// this load has no list of such names (tests that make up their own).
  virtual bool knowsName(std::string_view kind, std::string_view name) {
    (void)kind;
    (void)name;
    return true;
  }
  /// The physics layer of that name ("Player"), or -1 when this load knows no such layer.
  virtual int layerNamed(std::string_view name) {
    (void)name;
    return -1;
  }
  /// Whether layers and enum values must be given by name: their numbers, which stored files
  /// may still hold, are then load errors (the designer's own files are held to this).
  virtual bool namesRequired() const { return false; }
};

/// Field checks for names defined by other files: empty means none, anything else must exist.
bool spriteName(const std::string& name, LoadContext& c);
bool soundName(const std::string& name, LoadContext& c);

/// Names objects and assets when fields are written out.
class DumpContext {
 public:
  virtual ~DumpContext() = default;
  virtual std::string pathOf(const Object* o);
};

/// Old -> new pointers of a copied tree, for references inside it.
class RemapTable {
 public:
  void add(const void* from, void* to) { map_[from] = to; }
  template <class T>
  T* find(T* old) const {
    auto it = map_.find(old);
    return it == map_.end() ? nullptr : static_cast<T*>(it->second);
  }
  bool empty() const { return map_.empty(); }

 private:
  std::unordered_map<const void*, void*> map_;
};

template <class T>
concept Describable = requires(T t) {
  T::staticType();
};

template <class T>
struct FieldCodec;  // read / write / remap for one field type

template <class T>
concept HasCodec = requires(const Value& v, T& t, LoadContext& c, DumpContext& d) {
  { FieldCodec<T>::read(v, t, c) } -> std::same_as<bool>;
  { FieldCodec<T>::write(t, d) } -> std::same_as<Value>;
};

struct FieldInfo {
  std::string name;
  std::function<bool(void* owner, const Value&, LoadContext&)> read;
  std::function<Value(const void* owner, DumpContext&)> write;
  std::function<void(void* dst, const void* src)> copy;
  /// Null when the field holds no references.
  std::function<void(void* owner, const RemapTable&)> remap;
};

struct MethodInfo {
  enum class Arg { None, Float, Int, Bool, String };
  std::string name;
  Arg arg = Arg::None;
  std::function<void(void* owner, const Value& arg)> call;
};

struct RoutineInfo {
  std::string name;
  std::function<Routine(void* owner)> start;
};

struct TypeInfo {
  enum class Kind { Component, Asset, Struct };
  std::string name;
  Kind kind = Kind::Struct;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::unique_ptr<Asset>()> createAsset;

  /// Field by name, searching base types too.
  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
  const RoutineInfo* routine(std::string_view n) const;
  bool isA(const TypeInfo& other) const;
  /// Every field, base types first.
  void forEachField(const std::function<void(const FieldInfo&)>& fn) const;

  void copyFields(void* dst, const void* src) const;
  void remapFields(void* owner, const RemapTable& table) const;
  Value writeFields(const void* owner, DumpContext& ctx) const;
  /// Reads the members of `v` into fields; an unknown key is an error reported to ctx.
  bool readFields(void* owner, const Value& v, LoadContext& ctx,
                  const std::vector<std::string_view>& ignoredKeys = {}) const;
};

/// Every described class, by name: the component and asset factories.
class TypeRegistry {
 public:
  static const TypeInfo* find(std::string_view name);
  static std::vector<const TypeInfo*> all();
  static TypeInfo& add(std::string name);

  template <class T>
  static const TypeInfo& registerType(const char* name);
};

/// Builder passed to a class's `describe`.
template <class T>
class Describe {
 public:
  explicit Describe(TypeInfo& info) : info_(info) {}

  template <class B>
  Describe& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &B::staticType();
    return *this;
  }

  template <class C, class M>
  requires std::is_base_of_v<C, T> Describe& field(const char* name, M C::*member) {
    static_assert(HasCodec<M>, "no FieldCodec for this field type");
    FieldInfo f;
    f.name = name;
    f.read = [member](void* o, const Value& v, LoadContext& c) {
      return FieldCodec<M>::read(v, static_cast<T*>(o)->*member, c);
    };
    f.write = [member](const void* o, DumpContext& c) {
      return FieldCodec<M>::write(static_cast<const T*>(o)->*member, c);
    };
    f.copy = [member](void* d, const void* s) {
      static_cast<T*>(d)->*member = static_cast<const T*>(s)->*member;
    };
    if constexpr (requires(M & m, const RemapTable& t) { FieldCodec<M>::remap(m, t); }) {
      f.remap = [member](void* o, const RemapTable& t) {
        FieldCodec<M>::remap(static_cast<T*>(o)->*member, t);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A field whose value read from data must also pass `check`, which reports what is wrong
  /// (a key name no keyboard has, say) to the context and returns false.
  template <class C, class M>
  requires std::is_base_of_v<C, T> Describe& field(const char* name, M C::*member,
                                                   bool (*check)(const M&, LoadContext&)) {
    field(name, member);
    FieldInfo& f = info_.fields.back();
    f.read = [read = std::move(f.read), member, check](void* o, const Value& v, LoadContext& c) {
      return read(o, v, c) && check(static_cast<T*>(o)->*member, c);
    };
    return *this;
  }

  template <class C>
  requires std::is_base_of_v<C, T> Describe& method(const char* name, void (C::*fn)()) {
    info_.methods.push_back({name, MethodInfo::Arg::None,
                             [fn](void* o, const Value&) { (static_cast<T*>(o)->*fn)(); }});
    return *this;
  }
  template <class C>
  requires std::is_base_of_v<C, T> Describe& method(const char* name, void (C::*fn)(float)) {
    info_.methods.push_back({name, MethodInfo::Arg::Float, [fn](void* o, const Value& a) {
                               (static_cast<T*>(o)->*fn)(static_cast<float>(a.asNumber()));
                             }});
    return *this;
  }
  template <class C>
  requires std::is_base_of_v<C, T> Describe& method(const char* name, void (C::*fn)(int)) {
    info_.methods.push_back({name, MethodInfo::Arg::Int, [fn](void* o, const Value& a) {
                               (static_cast<T*>(o)->*fn)(static_cast<int>(a.asNumber()));
                             }});
    return *this;
  }
  template <class C>
  requires std::is_base_of_v<C, T> Describe& method(const char* name, void (C::*fn)(bool)) {
    info_.methods.push_back({name, MethodInfo::Arg::Bool, [fn](void* o, const Value& a) {
                               (static_cast<T*>(o)->*fn)(a.asBool());
                             }});
    return *this;
  }
  template <class C>
  requires std::is_base_of_v<C, T> Describe& method(const char* name, void (C::*fn)(std::string)) {
    info_.methods.push_back({name, MethodInfo::Arg::String, [fn](void* o, const Value& a) {
                               (static_cast<T*>(o)->*fn)(a.asString());
                             }});
    return *this;
  }
  template <class C>
  requires std::is_base_of_v<C, T> Describe& routine(const char* name, Routine (C::*fn)()) {
    info_.routines.push_back({name, [fn](void* o) { return (static_cast<T*>(o)->*fn)(); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

// ---- Field codecs for the basic types -------------------------------------------------------

bool readNumber(const Value& v, double& out, LoadContext& c);

/// Reads a number that must lie in [lo, hi]; with `whole`, it must also be a whole number.
/// Anything else is a load error, so that no value from a file is converted out of range.
bool readNumberIn(const Value& v, double lo, double hi, bool whole, double& out, LoadContext& c);

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
  static bool read(const Value& v, T& out, LoadContext& c) {
    double d;
    constexpr bool whole = std::is_integral_v<T>;
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    constexpr double lo = whole ? static_cast<double>(std::numeric_limits<T>::lowest()) : -hi;
    if (!readNumberIn(v, lo, hi, whole, d, c)) return false;
    out = static_cast<T>(d);
    return true;
  }
  static Value write(const T& v, DumpContext&) { return Value(static_cast<double>(v)); }
};

/// The names data may give an enum's values. Every enum that a field holds specialises it:
///   template <> struct EnumNames<Image::FillMethod> {
///     static constexpr std::array<EnumName<Image::FillMethod>, 3> list{{{"Horizontal", ...}}};
///   };
template <class T>
struct EnumName {
  const char* name;
  T value;
};
template <class T>
struct EnumNames;
template <class T>
concept HasEnumNames = requires {
  EnumNames<T>::list;
};

/// Fails the load naming the values an enum field accepts.
void failEnum(const Value& v, const std::vector<std::string>& names, LoadContext& c);
/// Fails the load of an enum value given by its number where names are required.
void failEnumNumber(const Value& v, const std::vector<std::string>& names, LoadContext& c);

/// An enum field reads one of its value names ("Kinematic") or, as older files store it, the
/// number of one of its values; any other number or name is a load error.
template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
  static_assert(HasEnumNames<T>, "an enum held by a field needs EnumNames naming its values");
  static bool read(const Value& v, T& out, LoadContext& c) {
    for (const EnumName<T>& e : EnumNames<T>::list) {
      bool match = v.isString() ? v.asString() == e.name
                                : v.isNumber() && v.asNumber() == static_cast<double>(e.value);
      if (match && v.isNumber() && c.namesRequired()) break;
      if (match) {
        out = e.value;
        return true;
      }
    }
    std::vector<std::string> names;
    for (const EnumName<T>& e : EnumNames<T>::list) names.emplace_back(e.name);
    if (v.isNumber() && c.namesRequired())
      failEnumNumber(v, names, c);
    else
      failEnum(v, names, c);
    return false;
  }
  static Value write(const T& v, DumpContext&) { return Value(static_cast<int>(v)); }
};

template <>
struct FieldCodec<bool> {
  static bool read(const Value& v, bool& out, LoadContext& c);
  static Value write(const bool& v, DumpContext&) { return Value(v); }
};
template <>
struct FieldCodec<std::string> {
  static bool read(const Value& v, std::string& out, LoadContext& c);
  static Value write(const std::string& v, DumpContext&) { return Value(v); }
};
template <>
struct FieldCodec<Vec2> {
  static bool read(const Value& v, Vec2& out, LoadContext& c);
  static Value write(const Vec2& v, DumpContext&);
};
template <>
struct FieldCodec<Vec3> {
  static bool read(const Value& v, Vec3& out, LoadContext& c);
  static Value write(const Vec3& v, DumpContext&);
};
template <>
struct FieldCodec<Color> {
  static bool read(const Value& v, Color& out, LoadContext& c);
  static Value write(const Color& v, DumpContext&);
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static bool read(const Value& v, std::vector<E>& out, LoadContext& c) {
    if (!v.isArray()) {
      c.fail("expected an array");
      return false;
    }
    out.clear();
    out.resize(v.items().size());
    for (size_t i = 0; i < v.items().size(); ++i)
      if (!FieldCodec<E>::read(v.items()[i], out[i], c)) return false;
    return true;
  }
  static Value write(const std::vector<E>& v, DumpContext& d) {
    Value a = Value::array();
    for (const auto& e : v) a.push(FieldCodec<E>::write(e, d));
    return a;
  }
  static void remap(std::vector<E>& v, const RemapTable& t) requires requires(E& e) {
    FieldCodec<E>::remap(e, t);
  }
  {
    for (auto& e : v) FieldCodec<E>::remap(e, t);
  }
};

template <class E, size_t N>
struct FieldCodec<std::array<E, N>> {
  static bool read(const Value& v, std::array<E, N>& out, LoadContext& c) {
    if (!v.isArray() || v.items().size() != N) {
      c.fail("expected an array of " + std::to_string(N));
      return false;
    }
    for (size_t i = 0; i < N; ++i)
      if (!FieldCodec<E>::read(v.items()[i], out[i], c)) return false;
    return true;
  }
  static Value write(const std::array<E, N>& v, DumpContext& d) {
    Value a = Value::array();
    for (const auto& e : v) a.push(FieldCodec<E>::write(e, d));
    return a;
  }
};

/// A plain struct with a static `describe(Describe<T>&)` and `staticType()` is read as an object.
template <class T>
requires(Describable<T> && !std::is_base_of_v<Component, T> &&
         !std::is_base_of_v<Asset, T>) struct FieldCodec<T> {
  static bool read(const Value& v, T& out, LoadContext& c) {
    return T::staticType().readFields(&out, v, c);
  }
  static Value write(const T& v, DumpContext& d) { return T::staticType().writeFields(&v, d); }
  static void remap(T& v, const RemapTable& t) { T::staticType().remapFields(&v, t); }
};

// References and asset pointers are declared here and defined where Object is known.
Object* resolveObjectRef(const Value& v, LoadContext& c);
Value writeObjectRef(const Object* o, DumpContext& d);
Value writeComponentRef(const Component* c, DumpContext& d);
Component* findComponentByType(Object* o, const TypeInfo& t);
Asset* resolveAssetRef(const Value& v, const TypeInfo& kind, LoadContext& c);
Value writeAssetRef(const Asset* a);

template <class T>
struct FieldCodec<Ref<T>> {
  static bool read(const Value& v, Ref<T>& out, LoadContext& c) {
    if (v.isNull()) {
      out = nullptr;
      return true;
    }
    Object* o = resolveObjectRef(v, c);
    if (!o) return false;
    if constexpr (std::is_same_v<T, Object>) {
      out = o;
    } else {
      Component* comp = findComponentByType(o, T::staticType());
      if (!comp) {
        c.fail("no " + T::staticType().name + " on the referenced object");
        return false;
      }
      out = static_cast<T*>(comp);
    }
    return true;
  }
  static Value write(const Ref<T>& r, DumpContext& d) {
    if constexpr (std::is_same_v<T, Object>) {
      return writeObjectRef(r.get(), d);
    } else {
      return writeComponentRef(r.get(), d);
    }
  }
  static void remap(Ref<T>& r, const RemapTable& t) {
    if (T* n = t.find(r.rawPointer())) r = n;
  }
};

/// A pointer field names an item asset (shared by reference, never owned).
template <class T>
requires std::is_base_of_v<Asset, T>
struct FieldCodec<T*> {
  static bool read(const Value& v, T*& out, LoadContext& c) {
    if (v.isNull()) {
      out = nullptr;
      return true;
    }
    Asset* a = resolveAssetRef(v, T::staticType(), c);
    out = static_cast<T*>(a);
    return a != nullptr;
  }
  static Value write(T* const& a, DumpContext&) { return writeAssetRef(a); }
};

// ---- Registration macros ---------------------------------------------------------------------

/// Inside a described class: `HB_TYPE(PlayerManager)`.
#define HB_TYPE(T)                            \
 public:                                      \
  static const ::hb::TypeInfo& staticType();  \
  const ::hb::TypeInfo& typeInfo() const {    \
    return staticType();                      \
  }                                           \
  static void describe(::hb::Describe<T>& d); \
                                              \
 private:

/// For components: same, with the virtual type hook.
#define HB_COMPONENT(T)                             \
 public:                                            \
  static const ::hb::TypeInfo& staticType();        \
  const ::hb::TypeInfo& typeInfo() const override { \
    return staticType();                            \
  }                                                 \
  static void describe(::hb::Describe<T>& d);       \
                                                    \
 private:

/// For item assets (hb::Asset subclasses): same as HB_COMPONENT.
#define HB_ASSET(T) HB_COMPONENT(T)

/// In the class's .cpp file: registers it by name at start-up.
#define HB_REGISTER(T)                                                           \
  const ::hb::TypeInfo& T::staticType() {                                        \
    static const ::hb::TypeInfo& info = ::hb::TypeRegistry::registerType<T>(#T); \
    return info;                                                                 \
  }                                                                              \
  static const bool hb_registered_##T = (T::staticType(), true);

template <class T>
const TypeInfo& TypeRegistry::registerType(const char* name) {
  TypeInfo& info = add(name);
  if constexpr (std::is_base_of_v<Component, T>) {
    info.kind = TypeInfo::Kind::Component;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
  } else if constexpr (std::is_base_of_v<Asset, T>) {
    info.kind = TypeInfo::Kind::Asset;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.createAsset = [] { return std::unique_ptr<Asset>(new T()); };
  }
  Describe<T> d(info);
  T::describe(d);
  return info;
}

}  // namespace hb
