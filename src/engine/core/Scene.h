#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace hb {

class Scene;

/// An engine service that takes part in the frame (input, physics, drawing, prefs...).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// Step 1: input and UI presses.
  virtual void beginFrame(Scene&) {}
  /// Step 3, after every component's onPhysicsStep: one physics step and its contact callbacks.
  virtual void fixedStep(Scene&, float dt) {}
  /// Step 6, after the components' onLateUpdate.
  virtual void lateUpdate(Scene&) {}
  /// Step 7.
  virtual void render(Scene&) {}
  /// Step 8, after destroyed objects are gone.
  virtual void endFrame(Scene&) {}
  /// An object is about to be destroyed for good (its components are still there).
  virtual void objectDestroyed(Scene&, Object&) {}
  /// An object was moved under another parent (after the move).
  virtual void objectReparented(Scene&, Object&) {}
  /// The number of the layer of that name, for a system that names layers; -1 otherwise.
  virtual int layerNamed(std::string_view name) const {
    (void)name;
    return -1;
  }
};

/// Options for Scene::instantiate.
struct Placement {
  Object* parent = nullptr;
  bool hasPose = false;
  Vec2 position;
  float rotation = 0;
  static Placement at(Vec2 p, float rot = 0, Object* parent = nullptr) {
    return {parent, true, p, rot};
  }
  static Placement under(Object* parent) { return {parent, false, {}, 0}; }
};

/// Owns the object tree and runs the frame:
///  1 input (systems) - 2 onStart - 3 fixed steps (onPhysicsStep, physics, contacts)
///  4 onUpdate - 5 routines - 6 onLateUpdate - 7 render - 8 destroy what was destroyed.
///
/// A scene holds no state in common with any other: its generator, its routines' clock and its
/// services (Services: sprites, sounds, assets, storage...) are its own, or shared on purpose
/// when the app hands the same Services to the scenes of one run.
class Scene {
 public:
  /// With no services given, the scene makes its own (empty; each made on first ask).
  explicit Scene(std::shared_ptr<Services> services = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  std::string name = "scene";
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  /// The scene's one seeded generator; every draw of the game comes from it.
  Random& random() { return random_; }

  /// The engine services this scene works with, found by type (see Services).
  Services& services() const { return *services_; }
  const std::shared_ptr<Services>& sharedServices() const { return services_; }
  /// This scene's T, made on first ask when nobody put one in.
  template <class T>
  T& service() {
    return services_->get<T>();
  }

  /// Runs one frame of `realDelta` real seconds.
  void frame(float realDelta);

  // Objects ---------------------------------------------------------------------------------
  /// A new empty object (top-level unless a parent is given).
  Object* create(std::string name, Object* parent = nullptr);
  /// Deep-copies a template or a live object; references inside the copied tree point at the
  /// copies. The copy is active when the source is active in itself.
  Object* instantiate(const Object& source, Placement where = {});
  Object* instantiate(const Object& source, Vec2 position, float rotation,
                      Object* parent = nullptr) {
    return instantiate(source, Placement::at(position, rotation, parent));
  }
  /// Takes effect at the end of the frame; refs empty then.
  void destroy(Object* o);
  void destroy(Component* c);
  /// Destroys at once (used when a scene is torn down and by tools, not by game code mid-frame).
  void destroyImmediate(Object* o);

  const std::vector<std::unique_ptr<Object>>& roots() const;
  Object* rootObject() { return root_.get(); }

  /// The first live object with that tag, in tree order.
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  /// By name at any depth, or by path from the root when the name holds '/'.
  Object* findByName(std::string_view name) const;
  /// The first active and enabled T in creation order (read from the per-type index).
  template <class T>
  T* findObjectOfType() const {
    for (const IndexEntry& e : indexOf<T>())
      if (e.component && e.component->isActiveAndEnabled()) return static_cast<T*>(e.cast);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (const IndexEntry& e : indexOf<T>())
      if (e.component && e.component->isActiveAndEnabled()) out.push_back(static_cast<T*>(e.cast));
    return out;
  }

  /// Calls fn(component, t) for every active and enabled T in creation order, with the
  /// component it is; components added meanwhile are left for the next call.
  template <class T, class Fn>
  void forEachOfType(Fn&& fn) const {
    const std::vector<IndexEntry>& members = indexOf<T>();
    for (size_t i = 0, n = members.size(); i < n; ++i) {
      const IndexEntry e = members[i];
      if (e.component && e.component->isActiveAndEnabled())
        fn(*e.component, *static_cast<T*>(e.cast));
    }
  }

  // Templates -------------------------------------------------------------------------------
  /// Keeps `tree` as a template under `name`: inactive, never updated, copied by instantiate.
  Object* addTemplate(std::string name, std::unique_ptr<Object> tree);
  Object* findTemplate(std::string_view name) const;
  /// Moves a loose tree into the scene under `parent` (nullptr: top level) and activates it.
  Object* adopt(std::unique_ptr<Object> tree, Object* parent = nullptr);

  // Systems ---------------------------------------------------------------------------------
  template <class T>
  T* addSystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    systems_.push_back(std::move(s));
    systemCache_.clear();
    return raw;
  }
  template <class T>
  T* system() const {
    // Asked by many components every frame: the cast runs once per type until a system joins.
    const std::type_info* key = &typeid(T);
    for (const auto& [type, found] : systemCache_)
      if (type == key) return static_cast<T*>(found);
    T* found = nullptr;
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        found = t;
        break;
      }
    systemCache_.emplace_back(key, found);
    return found;
  }
  /// The layer of that name as the first system that names layers has it; -1 when none does.
  int layerNamed(std::string_view name) const {
    for (auto& s : systems_)
      if (int l = s->layerNamed(name); l >= 0) return l;
    return -1;
  }

  // Routines --------------------------------------------------------------------------------
  void startRoutine(Component& owner, Routine r);
  void stopRoutines(const Component& owner);
  size_t runningRoutines() const;

  /// Every live component in creation order (null where one was removed this frame).
  const std::vector<Component*>& components() const { return components_; }
  /// Grows by one for every component that joins components(): lets a system cache what it
  /// looks for there and walk the list again only when something new came.
  unsigned long long componentsAdded() const { return componentsAdded_; }
  /// Grows whenever the transform of one of this scene's objects changes.
  unsigned long long transformEpoch() const { return transformEpoch_; }
  size_t liveObjectCount() const;

  /// A description of every object (name, tag, layer, active, position, rotation, components).
  Value dump() const;

  // Called by Object and Component ----------------------------------------------------------
  void componentBecameLive(Component& c);
  void componentAdded(Component& c);
  void objectDeactivated(Object& o);
  void objectReparented(Object& o);

 private:
  friend class Object;  // counts the transform epoch
  /// One member of a per-type index: the component and the same object seen as the type.
  struct IndexEntry {
    Component* component;  // null once removed, until the index is compacted
    void* cast;
  };
  /// Every component of the scene (active or not) that is a given type, in creation order.
  /// Built by one walk the first time the type is asked for, then kept up to date as
  /// components join and leave, so that look-ups by type never walk the whole scene.
  struct TypeIndex {
    void* (*castTo)(Component*);
    std::vector<IndexEntry> members;
    bool holes = false;
  };
  template <class T>
  static void* castTo(Component* c) {
    return dynamic_cast<T*>(c);
  }
  /// A small number per C++ type asked for, shared by every scene of the process.
  static size_t nextTypeSlot();
  template <class T>
  static size_t typeSlot() {
    static const size_t slot = nextTypeSlot();
    return slot;
  }
  template <class T>
  const std::vector<IndexEntry>& indexOf() const {
    return buildIndex(typeSlot<T>(), &castTo<T>).members;
  }
  TypeIndex& buildIndex(size_t slot, void* (*castTo)(Component*)) const;
  void indexAdd(Component& c);
  void indexRemove(const Component& c);

  struct RunningRoutine {
    Component* owner;
    Ref<Component> ownerRef;
    Routine::Handle handle;
  };
  void runStarts();
  /// Whether `c` takes the per-frame hook now: started, live, and its class overrides it.
  static bool wantsHook(const Component* c, unsigned char hook);
  void resumeRoutines();
  void flushDestroyed();
  void reallyDestroy(Object* o);
  void reallyDestroyComponent(Component* c, bool objectGoing);
  void killRoutines(const Component* owner);
  void resumeOne(size_t index);
  /// Brings the per-hook lists up to date with `components_`.
  void updateHookUsers();
  template <auto Hook>
  void runHook(unsigned char bit);
  Object* cloneTree(const Object& src, Object* parent, RemapTable& table,
                    std::vector<Component*>& made);

  // First in, last out: components torn down with the tree still reach the services.
  std::shared_ptr<Services> services_;
  Time time_;
  Random random_;
  RoutineClock clock_;
  std::unique_ptr<Object> root_;
  std::unique_ptr<Object> shelf_;
  std::vector<Component*> components_;
  unsigned long long componentsAdded_ = 0;
  unsigned long long transformEpoch_ = 0;  // counted by the objects themselves
  std::vector<Component*> pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  std::vector<RunningRoutine> routines_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  mutable std::vector<std::pair<const std::type_info*, void*>> systemCache_;
  bool compactComponents_ = false;
  // Per frame hook (update, physics step, late update): the indices in `components_`, in
  // creation order, of the components whose class may take it. The scene's menus hold far more
  // components than ever run a hook; walking all of them three times a frame cost more than a
  // bot's whole game logic. Built up to `hookUsersBuilt_`; emptied when `components_` is compacted.
  std::vector<uint32_t> hookUsers_[3];
  size_t hookUsersBuilt_ = 0;
  mutable std::vector<std::unique_ptr<TypeIndex>> typeIndex_;  // by typeSlot; null: not built
};

}  // namespace hb
