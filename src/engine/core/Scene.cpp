/*
 * Runs one tree of objects: builds and copies it, steps its components each frame, resumes their
 * coroutines and takes it apart. A component that becomes live joins the component list, the type
 * indexes already built and the queue of pending starts, and gets frame hooks only after its start
 * has run. The frame order is fixed: starts, fixed steps, updates, routines, late updates, render,
 * then queued destruction. Hook lists store positions in the component list, so a destroyed
 * component leaves a null slot there until the end-of-frame flush closes the gaps.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"

namespace hb {

Scene::Scene(std::shared_ptr<Services> services)
    : services_(services ? std::move(services) : std::make_shared<Services>()) {
  // The root has no parent to inherit activity from, so it is marked active by hand. Templates
  // hang under the separate shelf, out of reach of searches that start at the root.
  root_ = std::make_unique<Object>("<root>");
  root_->isRoot_ = true;
  root_->scene_ = this;
  root_->activeInHierarchy_ = true;
  shelf_ = std::make_unique<Object>("<templates>");
  shelf_->isShelf_ = true;
  shelf_->scene_ = this;
}

Scene::~Scene() {
  // Tear down without callbacks into half-destroyed systems: routines first, then objects.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  // The pointers are copied first because reallyDestroy erases each object from the root's own
  // child list.
  std::vector<Object*> tops;
  for (auto& c : root_->children_) tops.push_back(c.get());
  for (Object* o : tops) reallyDestroy(o);
  root_.reset();
  shelf_.reset();
  systemCache_.clear();
  systems_.clear();
  systemCache_.clear();
}

const std::vector<std::unique_ptr<Object>>& Scene::roots() const {
  return root_->children_;
}

Object* Scene::create(std::string n, Object* parent) {
  auto o = std::make_unique<Object>(std::move(n));
  return (parent ? parent : root_.get())->addChild(std::move(o));
}

Object* Scene::adopt(std::unique_ptr<Object> tree, Object* parent) {
  return (parent ? parent : root_.get())->addChild(std::move(tree));
}

Object* Scene::addTemplate(std::string n, std::unique_ptr<Object> tree) {
  tree->name = std::move(n);
  return shelf_->addChild(std::move(tree));
}

// Compares only the tops of the templates; with equal names the first one on the shelf wins.
Object* Scene::findTemplate(std::string_view n) const {
  for (auto& t : shelf_->children_)
    if (t->name == n) return t.get();
  return nullptr;
}

// Copies depth first and records each old-to-new pair in `table` and each new component in `made`.
// Nothing is activated here, and the copied fields are remapped by instantiate. With a null parent
// the result is an owning raw pointer.
Object* Scene::cloneTree(const Object& src, Object* parent, RemapTable& table,
                         std::vector<Component*>& made) {
  auto copy = std::make_unique<Object>(src.name);
  Object* o = copy.get();
  o->tag = src.tag;
  o->layer = src.layer;
  o->active_ = src.active_;
  o->localPosition_ = src.localPosition_;
  o->localEuler_ = src.localEuler_;
  o->localScale_ = src.localScale_;
  table.add(&src, o);
  for (auto& c : src.components_) {
    if (c->destroyed()) continue;
    const TypeInfo& t = c->typeInfo();
    // A type without a factory loses only this component: the rest of the object is still copied,
    // and the table gets no entry for it.
    if (!t.createComponent) {
      Log::error("cannot copy component " + t.name + " of '" + src.name + "'");
      continue;
    }
    std::unique_ptr<Component> nc = t.createComponent();
    t.copyFields(nc.get(), c.get());
    nc->enabled_ = c->enabled_;
    nc->object_ = o;
    table.add(c.get(), nc.get());
    made.push_back(nc.get());
    o->components_.push_back(std::move(nc));
  }
  for (auto& ch : src.children_) {
    if (ch->destroyed_) continue;
    cloneTree(*ch, o, table, made);
  }
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(std::move(copy));
    return o;
  }
  return copy.release();  // the caller takes ownership of the top of the copy
}

Object* Scene::instantiate(const Object& source, Placement where) {
  RemapTable table;
  std::vector<Component*> made;
  std::unique_ptr<Object> top(cloneTree(source, nullptr, table, made));
  // Remapping waits for the complete copy, since a field may refer to an object or component that
  // was copied later than its holder.
  for (Component* c : made) c->typeInfo().remapFields(c, table);
  Object* parent = where.parent ? where.parent : root_.get();
  Object* o = top.get();
  o->parent_ = parent;
  parent->children_.push_back(std::move(top));
  o->setSceneRecursive(this);
  // The pose is set before activity is propagated, so whatever activation triggers finds the copy
  // in its final place.
  if (where.hasPose) o->setPose(where.position, where.rotation);
  o->propagateActive();
  return o;
}

// Only queues the object, which stays in the tree until flushDestroyed. Null, the root, destroyed
// objects and repeated requests are ignored.
void Scene::destroy(Object* o) {
  if (!o || o->destroyed_ || o->isRoot_) return;
  for (auto& r : pendingDestroy_)
    if (r.get() == o) return;
  pendingDestroy_.emplace_back(o);
}

// The same component may be queued twice: the flush skips a reference that is empty by then.
void Scene::destroy(Component* c) {
  if (!c || c->destroyed_) return;
  pendingDestroyComponents_.emplace_back(c);
}

// Runs the hooks and removes the subtree before returning, so for an object with a parent the
// pointer is dangling afterwards.
void Scene::destroyImmediate(Object* o) {
  if (o && !o->destroyed_ && !o->isRoot_) reallyDestroy(o);
}

// May run many times for one component: `created_` limits registration and onCreate to the first
// time, while `live_` pairs each onEnable with one onDisable.
void Scene::componentBecameLive(Component& c) {
  if (!c.created_) {
    c.created_ = true;
    // What the class leaves alone is known from its registration (not for a subclass that
    // borrows its base's description).
    const TypeInfo& info = c.typeInfo();
    if (info.cppType && *info.cppType == typeid(c)) c.unusedHooks_ |= info.hooksLeftAlone;
    components_.push_back(&c);
    ++componentsAdded_;
    indexAdd(c);
    c.onCreate();
    // onCreate may have destroyed the component or deactivated its object; then it is neither
    // enabled nor queued for its start.
    if (c.destroyed_ || !c.object_->activeInHierarchy()) return;
  }
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    c.onEnable();
    if (!c.started_) pendingStart_.push_back(&c);
  }
}

void Scene::componentAdded(Component& c) {
  componentBecameLive(c);
}
void Scene::objectDeactivated(Object&) {}
void Scene::objectReparented(Object& o) {
  for (auto& s : systems_) s->objectReparented(*this, o);
}

void Scene::runStarts() {
  int guard = 0;
  // An onStart may make further components, which land in the emptied queue and start in the next
  // round. After 64 rounds the rest stay queued for the next call, so an endless chain cannot hang
  // the frame.
  while (!pendingStart_.empty() && guard++ < 64) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      // A component skipped for being inactive leaves the queue; componentBecameLive queues it
      // again when it next goes live.
      if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->onStart();
    }
  }
}

// Asked just before each call, because an earlier hook in the same pass may have disabled or
// destroyed this component.
bool Scene::wantsHook(const Component* c, unsigned char hook) {
  return c && c->started_ && !(c->unusedHooks_ & hook) && c->enabled_ && !c->destroyed_ &&
         c->object_ && c->object_->activeInHierarchy();
}

// Extends the three lists by the slots added since the last call: with 10 slots built and 12
// present, only slots 10 and 11 are looked at. Slots go in ascending, so hooks run in the order in
// which components were registered.
void Scene::updateHookUsers() {
  constexpr unsigned char kBits[3] = {Component::kNoUpdate, Component::kNoPhysicsStep,
                                      Component::kNoLateUpdate};
  if (hookUsersBuilt_ > components_.size()) {
    for (auto& list : hookUsers_) list.clear();
    hookUsersBuilt_ = 0;
  }
  for (size_t k = hookUsersBuilt_; k < components_.size(); ++k) {
    const Component* c = components_[k];
    if (!c) continue;
    for (int h = 0; h < 3; ++h)
      if (!(c->unusedHooks_ & kBits[h])) hookUsers_[h].push_back(static_cast<uint32_t>(k));
  }
  hookUsersBuilt_ = components_.size();
}

template <auto Hook>
void Scene::runHook(unsigned char bit) {
  updateHookUsers();
  // Must match the order of kBits in updateHookUsers.
  const int h = bit == Component::kNoUpdate ? 0 : bit == Component::kNoPhysicsStep ? 1 : 2;
  // Components made meanwhile have not started: they wait for the next frame's list. The list
  // is read by index: nothing compacts `components_` before the frame's end.
  const std::vector<uint32_t>& users = hookUsers_[h];
  for (size_t i = 0; i < users.size(); ++i) {
    uint32_t k = users[i];
    Component* c = k < components_.size() ? components_[k] : nullptr;
    if (wantsHook(c, bit)) (c->*Hook)();
  }
}

void Scene::frame(float realDelta) {
  time_.beginFrame(realDelta);
  clock_ = {time_.time(), time_.realTime(), time_.frameCount()};

  for (auto& s : systems_) s->beginFrame(*this);
  runStarts();

  int steps = time_.takeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    // Repeated before each step so that components made in the previous step are started in time
    // for this one. With zero steps no physics hook runs in this frame.
    runStarts();
    time_.setInFixedStep(true);
    runHook<&Component::onPhysicsStep>(Component::kNoPhysicsStep);
    for (auto& s : systems_) s->fixedStep(*this, Time::kFixedDelta);
    time_.setInFixedStep(false);
  }

  runHook<&Component::onUpdate>(Component::kNoUpdate);
  clock_ = {time_.time(), time_.realTime(), time_.frameCount()};
  // Routines run between the two hooks: they see the results of onUpdate, and onLateUpdate sees
  // theirs.
  resumeRoutines();
  runHook<&Component::onLateUpdate>(Component::kNoLateUpdate);
  for (auto& s : systems_) s->lateUpdate(*this);
  for (auto& s : systems_) s->render(*this);
  // Comes after rendering, so objects queued for destruction during this frame are still in the
  // tree when the systems draw, and gone by endFrame.
  flushDestroyed();
  for (auto& s : systems_) s->endFrame(*this);
}

// ---- Routines --------------------------------------------------------------------------------

void Scene::startRoutine(Component& owner, Routine r) {
  // From here on the scene owns the coroutine and must destroy its handle.
  Routine::Handle h = r.release();
  if (!h) return;
  // A routine started outside the frame (a test, a tool) measures its first wait on the time
  // the scene stands at now.
  clock_ = {time_.time(), time_.realTime(), time_.frameCount()};
  // The promise points at the member itself, so each later update of `clock_` reaches all
  // routines. Setting it here is early enough because a routine starts suspended.
  h.promise().clock = &clock_;
  routines_.push_back({&owner, Ref<Component>(&owner), h});
  // Runs the routine up to its first wait before startRoutine returns.
  resumeOne(routines_.size() - 1);
}

void Scene::resumeOne(size_t index) {
  Routine::Handle h = routines_[index].handle;
  // Back to Kind::None, so a routine that suspends through an awaiter which sets no wait is
  // resumed on the next pass.
  h.promise().wait = {};
  h.resume();
  // Routines started meanwhile were appended and nothing is erased before the frame's sweep,
  // so the entry is still at `index` (the vector itself may have moved).
  if (h.done()) {
    h.destroy();
    routines_[index].handle = {};
  }
}

// The entry keeps its handle but loses its owner: runningRoutines stops counting it at once, and
// the coroutine is destroyed by the next resumeRoutines or flushDestroyed.
void Scene::killRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (r.owner == owner && r.handle) {
      // A routine may be killed from inside itself (it deactivated its own object):
      // only mark it; the frame sweep destroys it once it has suspended.
      r.owner = nullptr;
    }
}

void Scene::stopRoutines(const Component& owner) {
  killRoutines(&owner);
}

size_t Scene::runningRoutines() const {
  size_t n = 0;
  for (auto& r : routines_)
    if (r.handle && r.owner && r.ownerRef) ++n;
  return n;
}

void Scene::resumeRoutines() {
  // The count is fixed up front: a routine started during this pass has already run to its first
  // wait and is next considered in the following frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RunningRoutine& r = routines_[i];
    if (!r.handle) continue;
    if (!r.owner || !r.ownerRef || !r.owner->object().activeInHierarchy()) {
      r.handle.destroy();
      r.handle = {};
      continue;
    }
    // This refers into the coroutine's own frame, not into `routines_`, so it stays valid if the
    // condition below starts a routine and the vector moves.
    const RoutineWait& w = r.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::None:
        ready = true;
        break;
      case RoutineWait::Kind::ScaledSeconds:
        // The tolerance absorbs rounding in summed times: a wait of 0.5 begun at 1.0 ends at 1.5,
        // and a clock at 1.4999995 already counts as there.
        ready = time_.time() + 1e-6 >= w.until;
        break;
      case RoutineWait::Kind::RealSeconds:
        ready = time_.realTime() + 1e-6 >= w.until;
        break;
      case RoutineWait::Kind::NextFrame:
        // Strictly greater: a routine that suspends during onUpdate of frame 7 is tested later in
        // frame 7 and must wait for frame 8.
        ready = time_.frameCount() > w.frame;
        break;
      case RoutineWait::Kind::Until:
        // An empty condition is never ready, so such a routine stays suspended until its owner
        // goes or it is stopped.
        ready = w.condition && w.condition();
        break;
    }
    if (ready) resumeOne(i);
  }
  // Sweep finished and killed routines.
  for (auto& r : routines_)
    if (r.handle && (!r.owner || !r.ownerRef)) {
      r.handle.destroy();
      r.handle = {};
    }
  // Entries are erased only here, after the loop, because resumeOne relies on its index staying
  // put while a routine runs.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RunningRoutine& r) { return !r.handle; }),
                  routines_.end());
}

// ---- Destruction -----------------------------------------------------------------------------

void Scene::flushDestroyed() {
  int guard = 0;
  // Destruction hooks may queue more destruction, which the next round takes. After 16 rounds the
  // remainder waits for the next frame.
  while ((!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) && guard++ < 16) {
    std::vector<Ref<Component>> comps;
    comps.swap(pendingDestroyComponents_);
    for (auto& c : comps)
      if (Component* p = c.get(); p && !p->destroyed_) reallyDestroyComponent(p, false);
    std::vector<Ref<Object>> objs;
    objs.swap(pendingDestroy_);
    for (auto& r : objs)
      if (Object* o = r.get(); o && !o->destroyed_) reallyDestroy(o);
  }
  if (compactComponents_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                      components_.end());
    compactComponents_ = false;
    // Closing gaps shifts positions: with slot 2 of 5 null, the component in slot 4 moves to slot
    // 3. The hook lists would then name wrong components, so they are rebuilt from zero.
    for (auto& list : hookUsers_) list.clear();
    hookUsersBuilt_ = 0;
    for (auto& index : typeIndex_)
      if (index && index->holes) {
        std::erase_if(index->members, [](const IndexEntry& e) { return !e.component; });
        index->holes = false;
      }
  }
  // Routines whose owner is gone are destroyed without resuming.
  for (auto& r : routines_)
    if (r.handle && (!r.owner || !r.ownerRef)) {
      r.handle.destroy();
      r.handle = {};
    }
}

// With `objectGoing` the caller is walking the object's component list and deletes the object
// itself, so the component is only marked. Otherwise it is deleted here and `c` must not be used
// afterwards.
void Scene::reallyDestroyComponent(Component* c, bool objectGoing) {
  if (c->live_) {
    c->live_ = false;
    c->onDisable();
  }
  // A component that never became live had no onCreate, so it gets no onDestroy either.
  if (c->created_) c->onDestroy();
  c->destroyed_ = true;
  killRoutines(c);
  for (auto& p : pendingStart_)
    if (p == c) p = nullptr;
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr),
                      pendingStart_.end());
  auto it = std::find(components_.begin(), components_.end(), c);
  // The slot is nulled, not erased, because runHook may be stepping through these positions right
  // now. A component that was never registered is not found and needs no index removal.
  if (it != components_.end()) {
    *it = nullptr;
    compactComponents_ = true;
    indexRemove(*c);
  }
  if (!objectGoing) {
    auto& v = c->object_->components_;
    auto jt = std::find_if(v.begin(), v.end(), [&](auto& u) { return u.get() == c; });
    if (jt != v.end()) v.erase(jt);  // deletes it: refs empty
  }
}

void Scene::reallyDestroy(Object* o) {
  // Disable first (whole subtree), then destroy, as the object leaves the frame for good.
  std::vector<Object*> order;
  // An explicit stack lists every object ahead of its descendants, with `o` first.
  std::vector<Object*> stack{o};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    order.push_back(x);
    for (auto& ch : x->children_) stack.push_back(ch.get());
  }
  for (Object* x : order) {
    for (auto& c : x->components_)
      if (c->live_) {
        c->live_ = false;
        c->onDisable();
      }
  }
  // Systems are told while the components still exist but are already disabled.
  for (auto& s : systems_)
    for (Object* x : order) s->objectDestroyed(*this, *x);
  for (Object* x : order) {
    for (auto& c : x->components_)
      if (!c->destroyed_) reallyDestroyComponent(c.get(), true);
    x->destroyed_ = true;
    x->activeInHierarchy_ = false;
  }
  // Without a parent the object is only marked destroyed; freeing it is left to its owner.
  Object* parent = o->parent_;
  if (parent) {
    auto& sib = parent->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& u) { return u.get() == o; });
    if (it != sib.end()) sib.erase(it);  // deletes the subtree: refs empty
  }
}

// ---- Queries ---------------------------------------------------------------------------------

size_t Scene::nextTypeSlot() {
  static size_t next = 0;
  return next++;
}

// The first request for a slot scans all registered components; afterwards indexAdd and
// indexRemove keep it current. The first cast is stored, so a slot must always come with the same
// one. The returned reference survives growth of the table, which holds only pointers to the
// indexes.
Scene::TypeIndex& Scene::buildIndex(size_t slot, void* (*cast)(Component*)) const {
  if (slot >= typeIndex_.size()) typeIndex_.resize(slot + 1);
  std::unique_ptr<TypeIndex>& index = typeIndex_[slot];
  if (!index) {
    index = std::make_unique<TypeIndex>();
    index->castTo = cast;
    for (Component* c : components_)
      if (c)
        if (void* t = cast(c)) index->members.push_back({c, t});
  }
  return *index;
}

void Scene::indexAdd(Component& c) {
  for (auto& index : typeIndex_)
    if (index)
      if (void* t = index->castTo(&c)) index->members.push_back({&c, t});
}

void Scene::indexRemove(const Component& c) {
  for (auto& index : typeIndex_) {
    if (!index || !index->castTo(const_cast<Component*>(&c))) continue;
    // Recent components leave most often (effects, projectiles): search from the back.
    auto& m = index->members;
    for (size_t i = m.size(); i-- > 0;)
      if (m[i].component == &c) {
        // Nulled like the slots in `components_`, so anyone reading the members must skip null
        // entries; flushDestroyed erases them when `holes` is set.
        m[i].component = nullptr;
        index->holes = true;
        break;
      }
  }
}

namespace {
// Visits parents before their children and leaves out `o` itself. An inactive or destroyed object
// hides its whole branch, and the first true from `fn` ends the entire walk.
template <class Fn>
bool walk(const Object& o, Fn&& fn) {
  for (auto& ch : o.children()) {
    if (!ch->activeInHierarchy() || ch->destroyed()) continue;
    if (fn(*ch)) return true;
    if (walk(*ch, fn)) return true;
  }
  return false;
}
}  // namespace

Object* Scene::findWithTag(std::string_view tag) const {
  Object* found = nullptr;
  walk(*root_, [&](Object& o) {
    if (o.tag == tag) found = &o;
    return found != nullptr;
  });
  return found;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  walk(*root_, [&](Object& o) {
    if (o.tag == tag) out.push_back(&o);
    return false;
  });
  return out;
}

Object* Scene::findByName(std::string_view n) const {
  // A slash makes the name a path from the root: "/Hud/Bar" is looked up as "Hud/Bar". A plain
  // name matches at any depth, among active objects only.
  if (n.find('/') != std::string_view::npos) {
    if (n.front() == '/') n.remove_prefix(1);
    return root_->find(n);
  }
  Object* found = nullptr;
  walk(*root_, [&](Object& o) {
    if (o.name == n) found = &o;
    return found != nullptr;
  });
  return found;
}

// Inactive branches, the root and the templates are not counted.
size_t Scene::liveObjectCount() const {
  size_t n = 0;
  walk(*root_, [&](Object&) {
    ++n;
    return false;
  });
  return n;
}

namespace {
// Includes inactive objects, unlike walk, and skips only destroyed ones. The same `ctx` is handed
// through the whole dump.
Value dumpObject(const Object& o, DumpContext& ctx) {
  Value v = Value::object();
  v.set("name", o.name);
  v.set("tag", o.tag);
  v.set("layer", o.layer);
  v.set("active", o.activeSelf());
  Vec2 p = o.position();
  Value pos = Value::object();
  pos.set("x", p.x);
  pos.set("y", p.y);
  v.set("position", pos);
  v.set("rotation", o.rotation());
  Value comps = Value::array();
  for (auto& c : o.components()) {
    if (c->destroyed()) continue;
    Value cv = c->typeInfo().writeFields(c.get(), ctx);
    Value withType = Value::object();
    withType.set("type", c->typeInfo().name);
    withType.set("enabled", c->enabled());
    // The fields are merged next to type and enabled, so each component becomes one flat entry.
    for (auto& m : cv.members()) withType.set(m.first, m.second);
    comps.push(withType);
  }
  v.set("components", comps);
  Value kids = Value::array();
  for (auto& ch : o.children())
    if (!ch->destroyed()) kids.push(dumpObject(*ch, ctx));
  v.set("children", kids);
  return v;
}
}  // namespace

Value Scene::dump() const {
  DumpContext ctx;
  Value v = Value::object();
  v.set("scene", name);
  v.set("frames", static_cast<double>(time_.frameCount()));
  Value objs = Value::array();
  for (auto& o : root_->children())
    if (!o->destroyed()) objs.push(dumpObject(*o, ctx));
  v.set("objects", objs);
  return v;
}

}  // namespace hb
