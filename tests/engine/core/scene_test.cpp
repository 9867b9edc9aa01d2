/*
 * Drives a Scene frame by frame with small probe components and checks what becomes visible:
 * callback order, physics and wait timing, destruction, look-ups by type, messages, copying, world
 * poses and random ranges. Recorder appends "label:hook" strings to the one list behind events(),
 * which outlives each test, so the CoreTest fixture clears it first. Waiter counts finished waits
 * instead. Time moves only when a test calls frame(dt), so each expected count follows from the
 * number of frames times dt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace {

std::vector<std::string>& events() {
  static std::vector<std::string> e;
  return e;
}

// Records every callback so tests can read the frame order.
class Recorder : public hb::Component {
  HB_COMPONENT(Recorder)
 public:
  // Callbacks use the label held at that moment. addComponent runs create and enable before it
  // returns, so a label set afterwards shows only from start onwards.
  std::string label = "r";
  hb::Ref<hb::Object> buddy;
  hb::Ref<Recorder> partner;
  // Starts at a value that no test sends, so a message that never arrived cannot pass for one that
  // did.
  float received = -1;
  int pings = 0;

  void onCreate() override { events().push_back(label + ":create"); }
  void onEnable() override { events().push_back(label + ":enable"); }
  void onStart() override {
    events().push_back(label + ":start");
    startRoutine(tick());
  }
  void onPhysicsStep() override { events().push_back(label + ":step"); }
  void onUpdate() override { events().push_back(label + ":update"); }
  void onLateUpdate() override { events().push_back(label + ":late"); }
  void onDisable() override { events().push_back(label + ":disable"); }
  void onDestroy() override { events().push_back(label + ":destroy"); }
  void Damage(float f) { received = f; }
  void ping() { ++pings; }

  // Suspends before its first push, so starting it in onStart logs nothing; the first ":routine"
  // entry comes one frame later. The loop has no exit of its own and ends only when the scene
  // drops it.
  hb::Routine tick() {
    for (;;) {
      co_await hb::nextFrame();
      events().push_back(label + ":routine");
    }
  }
};
HB_REGISTER(Recorder)

void Recorder::describe(hb::Describe<Recorder>& d) {
  // The copy test reads label and both references back from an instantiated Recorder, and
  // sendMessage matches the method names given below as exact strings, capital letter included.
  d.field("label", &Recorder::label)
      .field("buddy", &Recorder::buddy)
      .field("partner", &Recorder::partner);
  d.method("Damage", &Recorder::Damage).method("ping", &Recorder::ping);
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events().clear();
    hb::Log::setEcho(false);
  }
  // GoogleTest builds a new fixture for each test, so each one begins with an empty scene whose
  // clock has not moved.
  hb::Scene scene;
};

TEST_F(CoreTest, OneFrameRunsCallbacksInOrder) {
  hb::Object* o = scene.create("a");
  o->addComponent<Recorder>();
  // Create and enable run inside addComponent, while start waits for the first frame.
  EXPECT_EQ(events(), (std::vector<std::string>{"r:create", "r:enable"}));
  events().clear();
  scene.frame(0.02f);  // exactly one physics step
  EXPECT_EQ(events(), (std::vector<std::string>{"r:start", "r:step", "r:update", "r:late"}));
  events().clear();
  scene.frame(0.02f);
  // The routine resumes between update and late update. It is missing from the first frame because
  // it was only started there.
  EXPECT_EQ(events(), (std::vector<std::string>{"r:step", "r:update", "r:routine", "r:late"}));
}

TEST_F(CoreTest, PhysicsStepsFollowScaledTime) {
  hb::Object* o = scene.create("a");
  o->addComponent<Recorder>();
  auto steps = [&] {
    int n = 0;
    for (auto& e : events()) n += e == "r:step";
    return n;
  };
  // Sixty frames of 1/60 s make one second, which holds 50 steps of 0.02 s. Some frames therefore
  // run no step at all.
  for (int i = 0; i < 60; ++i) scene.frame(1.0f / 60);
  EXPECT_EQ(steps(), 50);  // 50 Hz whatever the frame rate
  events().clear();
  scene.time().setScale(0);
  for (int i = 0; i < 60; ++i) scene.frame(1.0f / 60);
  EXPECT_EQ(steps(), 0);
  // Real time ignores the scale: one second from each loop gives 2. The tolerance absorbs the
  // rounding of 1/60 added 120 times.
  EXPECT_NEAR(scene.time().realTime(), 2.0, 1e-4);
}

TEST_F(CoreTest, DestroyTakesEffectAtEndOfFrame) {
  hb::Object* o = scene.create("a");
  hb::Object* child = scene.create("child", o);
  auto* r = child->addComponent<Recorder>();
  hb::Ref<hb::Object> ref(o);
  hb::Ref<Recorder> cref(r);
  scene.frame(0.02f);
  // Only the parent is named here, yet the child and its Recorder must go with it; cref and the
  // look-up by name check that.
  scene.destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_EQ(scene.findByName("child"), child);
  events().clear();
  scene.frame(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(scene.findByName("child"), nullptr);
  // The doomed object still ran its frame, then was disabled and destroyed.
  EXPECT_EQ(events().back(), "r:destroy");
  EXPECT_EQ(events()[events().size() - 2], "r:disable");
}

class Waiter : public hb::Component {
  HB_COMPONENT(Waiter)
 public:
  int scaledDone = 0, realDone = 0, afterWait = 0;
  void onStart() override {
    startRoutine(scaled());
    startRoutine(real());
  }
  hb::Routine scaled() {
    co_await hb::seconds(0.5f);
    ++scaledDone;
  }
  hb::Routine real() {
    co_await hb::realSeconds(0.5f);
    ++realDone;
  }
  hb::Routine wait() {
    co_await hb::seconds(1.0f);
    ++afterWait;
  }
};
HB_REGISTER(Waiter)
void Waiter::describe(hb::Describe<Waiter>& d) {
  // Makes the routine startable by name. Tests call startRoutine("wait"), and a name that is not
  // described, such as "nope", is refused with an error.
  d.routine("wait", &Waiter::wait);
}

// Something a component can be besides a component (look-ups cross-cast to it).
struct Marked {
  virtual ~Marked() = default;
};
class MarkedThing : public hb::Component, public Marked {
  HB_COMPONENT(MarkedThing)
};
HB_REGISTER(MarkedThing)
void MarkedThing::describe(hb::Describe<MarkedThing>&) {}

// What the look-ups by type must return: every active and enabled T in creation order.
template <class T>
std::vector<T*> walkEveryComponent(const hb::Scene& s) {
  std::vector<T*> out;
  // Entries can be null, so each is tested before use. A removal may leave a gap in the list until
  // a later frame closes it.
  for (hb::Component* c : s.components())
    if (c && c->isActiveAndEnabled())
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

template <class T>
void expectIndexMatchesWalk(const hb::Scene& s, const char* when) {
  std::vector<T*> all = walkEveryComponent<T>(s);
  // Compares whole vectors of pointers, so a wrong order or a repeated entry fails just as a
  // missing one does.
  EXPECT_EQ(s.findObjectsOfType<T>(), all) << when;
  EXPECT_EQ(s.findObjectOfType<T>(), all.empty() ? nullptr : all.front()) << when;
}

TEST_F(CoreTest, LookUpsByTypeAgreeWithAWalkOfEveryComponent) {
  // Asks for a concrete component class, the common base and a type that is not a component
  // itself, since each needs a different match. Running it after each change catches an index that
  // was right when built but not kept up to date.
  auto check = [&](const char* when) {
    expectIndexMatchesWalk<Recorder>(scene, when);
    expectIndexMatchesWalk<hb::Component>(scene, when);
    expectIndexMatchesWalk<Marked>(scene, when);
  };
  hb::Object* a = scene.create("a");
  hb::Object* b = scene.create("b");
  hb::Object* c = scene.create("c", b);
  a->addComponent<Recorder>()->label = "a";
  auto* bRec = b->addComponent<Recorder>();
  c->addComponent<Recorder>();
  c->addComponent<MarkedThing>();
  check("first look-up builds the index");

  hb::Object* late = scene.create("late");
  auto* lateMark = late->addComponent<MarkedThing>();
  late->addComponent<Recorder>();
  // Copies b together with its child c, which adds two Recorders and one MarkedThing at the end of
  // the creation order.
  scene.instantiate(*b, {3, 0}, 0);
  check("after adds and a copy");

  b->setActive(false);
  check("after deactivating a parent");
  hb::Object* hidden = scene.create("hidden", b);
  hidden->addComponent<Recorder>();  // joins while inactive: not created yet
  check("after adding under an inactive parent");
  b->setActive(true);
  check("after reactivating");

  lateMark->setEnabled(false);
  check("after disabling one component");
  // Removes just the component; object b stays alive and remains the parent of c and hidden.
  scene.destroy(bRec);
  scene.destroy(a);
  check("destroyed at the end of the frame only");
  scene.frame(0.02f);
  check("after removals");
  lateMark->setEnabled(true);
  scene.destroyImmediate(c);
  late->addComponent<Recorder>();
  scene.frame(0.02f);
  check("after more changes");
  // A type first asked for now is built from what is there now.
  expectIndexMatchesWalk<Waiter>(scene, "no waiter yet");
  scene.create("w")->addComponent<Waiter>();
  expectIndexMatchesWalk<Waiter>(scene, "one waiter");
  EXPECT_EQ(scene.findObjectsOfType<Waiter>().size(), 1u);
  // The five are the two on late, the one on hidden and the two in the copy of b. Those on a, b
  // and c are gone.
  EXPECT_EQ(scene.findObjectsOfType<Recorder>().size(), 5u);
}

// A class that leaves every per-frame hook alone, and a subclass of it that has no description
// of its own (its typeInfo() is its base's) but does run each frame.
class Quiet : public hb::Component {
  HB_COMPONENT(Quiet)
};
HB_REGISTER(Quiet)
void Quiet::describe(hb::Describe<Quiet>&) {}
class BorrowedDescription : public Quiet {
 public:
  // Must run although the description it inherits belongs to a class without this hook. Choosing
  // hooks by described type alone would skip it.
  void onUpdate() override { events().push_back("borrowed:update"); }
};

TEST_F(CoreTest, PerFrameHooksFollowCreationOrderAcrossRemovals) {
  // Each call advances the scene by one frame, so calling it also carries out pending destruction.
  auto updates = [&] {
    events().clear();
    scene.frame(0.02f);
    std::vector<std::string> u;
    for (const std::string& e : events())
      if (e.ends_with(":update")) u.push_back(e);
    return u;
  };
  auto add = [&](const char* label) {
    auto* r = scene.create(label)->addComponent<Recorder>();
    r->label = label;
    return r;
  };
  add("a");
  Recorder* b = add("b");
  scene.create("quiet")->addComponent<Quiet>();
  scene.create("borrowed")->addComponent<BorrowedDescription>();
  Recorder* c = add("c");
  EXPECT_EQ(updates(),
            (std::vector<std::string>{"a:update", "b:update", "borrowed:update", "c:update"}));
  // Gone at once, in the middle of the list, then one more at its end.
  scene.destroyImmediate(&b->object());
  add("d");
  EXPECT_EQ(updates(),
            (std::vector<std::string>{"a:update", "borrowed:update", "c:update", "d:update"}));
  // Gone at the frame's end, which closes the gaps in the scene's list; then one more.
  scene.destroy(scene.findByName("a"));
  // Called for its frame alone: a still updates in it and is removed at its end, so the result is
  // ignored.
  updates();
  add("e");
  c->object().setActive(false);
  EXPECT_EQ(updates(), (std::vector<std::string>{"borrowed:update", "d:update", "e:update"}));
  c->object().setActive(true);
  // c returns to its place between borrowed and d. Reactivating does not move it to the end as a
  // new component would.
  EXPECT_EQ(updates(),
            (std::vector<std::string>{"borrowed:update", "c:update", "d:update", "e:update"}));
}

TEST_F(CoreTest, TimeScaleZeroFreezesScaledWaitsOnly) {
  auto* w = scene.create("w")->addComponent<Waiter>();
  // This frame runs onStart, so both waits are already pending when the scale drops to zero.
  scene.frame(1.0f / 60);
  scene.time().setScale(0);
  for (int i = 0; i < 60; ++i) scene.frame(1.0f / 60);
  EXPECT_EQ(w->scaledDone, 0);
  EXPECT_EQ(w->realDone, 1);
  scene.time().setScale(1);
  // The frozen second added nothing to the scaled wait, so all of its 0.5 s is still to come.
  // Thirty frames would land right on that limit, where rounding decides; the 31st takes it past.
  for (int i = 0; i < 31; ++i) scene.frame(1.0f / 60);
  EXPECT_EQ(w->scaledDone, 1);
}

TEST_F(CoreTest, RoutineStartedBeforeItsScenesFirstFrameWaitsOnThatScenesClock) {
  // An older scene far ahead in time must not make the new scene's waits last for ever.
  hb::Scene older;
  // Puts the other clock at 4 s. A one-second wait measured on it would be due at 5 s, far beyond
  // the 51 frames, or 1.02 s, that this scene runs.
  for (int i = 0; i < 200; ++i) older.frame(0.02f);
  auto* w = scene.create("w")->addComponent<Waiter>();
  ASSERT_TRUE(w->startRoutine("wait"));
  for (int i = 0; i < 51; ++i) scene.frame(0.02f);
  EXPECT_EQ(w->afterWait, 1);
}

TEST_F(CoreTest, RoutinesEndWithTheirObjectWithoutResuming) {
  hb::Object* a = scene.create("a");
  hb::Object* b = scene.create("b");
  auto* wa = a->addComponent<Waiter>();
  auto* wb = b->addComponent<Waiter>();
  // Runs onStart first, so each Waiter also has its two half-second waits pending. The final count
  // of zero covers those as well as the named one.
  scene.frame(0.02f);
  ASSERT_TRUE(wa->startRoutine("wait"));
  ASSERT_TRUE(wb->startRoutine("wait"));
  hb::Log::Capture log;
  EXPECT_FALSE(wa->startRoutine("nope"));
  EXPECT_EQ(log.errors(), 1);
  scene.destroy(a);
  b->setActive(false);
  // Eighty frames are 1.6 s, longer than the one-second wait, so a routine that had survived would
  // have finished. The second loop shows that reactivating b does not resume it.
  for (int i = 0; i < 80; ++i) scene.frame(0.02f);
  b->setActive(true);
  for (int i = 0; i < 80; ++i) scene.frame(0.02f);
  EXPECT_EQ(wb->afterWait, 0);  // deactivation ended it for good
  EXPECT_EQ(scene.runningRoutines(), 0u);
}

TEST_F(CoreTest, MessagesReachEveryReceiverOrLogOneError) {
  hb::Object* o = scene.create("fighter");
  auto* r1 = o->addComponent<Recorder>();
  auto* r2 = o->addComponent<Recorder>();
  EXPECT_TRUE(o->sendMessage("Damage", 1.5f));
  EXPECT_FLOAT_EQ(r1->received, 1.5f);
  EXPECT_FLOAT_EQ(r2->received, 1.5f);

  hb::Log::Capture log;
  // No Recorder describes this name, so the call returns false and logs a single error, not one
  // per component, naming both the message and the object.
  EXPECT_FALSE(o->sendMessage("sumHitHead"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, hb::Log::Level::Error);
  EXPECT_NE(log.lines()[0].text.find("sumHitHead"), std::string::npos);
  EXPECT_NE(log.lines()[0].text.find("fighter"), std::string::npos);
  EXPECT_EQ(r1->pings, 0);
  EXPECT_FLOAT_EQ(r1->received, 1.5f);
}

TEST_F(CoreTest, InstantiateRemapsReferencesInsideTheCopy) {
  // The tree is built outside the scene, so adding components to it fires no callbacks. Ownership
  // then moves into the scene, which hands back a plain pointer.
  auto tree = std::make_unique<hb::Object>("Fighter");
  hb::Object* head = tree->addChild(std::make_unique<hb::Object>("Head"));
  hb::Object* outside = scene.create("Arena");
  auto* rootRec = tree->addComponent<Recorder>();
  auto* headRec = head->addComponent<Recorder>();
  rootRec->buddy = head;
  rootRec->partner = headRec;
  headRec->buddy = outside;
  headRec->label = "head";
  hb::Object* tpl = scene.addTemplate("Fighter", std::move(tree));
  EXPECT_TRUE(events().empty());  // templates never come alive
  // Arena was never given a tag and is still found as "Untagged", while the template's objects,
  // equally untouched, are not.
  EXPECT_EQ(scene.findWithTag("Untagged"), outside);

  hb::Object* copy = scene.instantiate(*tpl, {3, 4}, 0);
  auto* copyRec = copy->getComponent<Recorder>();
  hb::Object* copyHead = copy->find("Head");
  ASSERT_TRUE(copyRec && copyHead);
  EXPECT_EQ(copyRec->buddy.get(), copyHead);
  EXPECT_EQ(copyRec->partner.get(), copyHead->getComponent<Recorder>());
  EXPECT_EQ(copyHead->getComponent<Recorder>()->buddy.get(), outside);  // outside refs stay
  EXPECT_EQ(copyHead->getComponent<Recorder>()->label, "head");
  EXPECT_FLOAT_EQ(copy->position().x, 3);
  // The head has no offset of its own, so its world position is that of the copied root.
  EXPECT_FLOAT_EQ(copyHead->position().y, 4);
  // A live object can be copied too.
  hb::Object* second = scene.instantiate(*copy);
  // Remapping starts from the object being copied: the reference to the first copy's head becomes
  // one to the second's.
  EXPECT_EQ(second->getComponent<Recorder>()->buddy.get(), second->find("Head"));
}

TEST_F(CoreTest, ParentLookupsAndTags) {
  hb::Object* root = scene.create("root");
  root->tag = "player";
  hb::Object* arm = scene.create("arm", root);
  hb::Object* hand = scene.create("hand", arm);
  auto* rr = root->addComponent<Recorder>();
  auto* hr = hand->addComponent<Recorder>();
  EXPECT_EQ(hand->getComponentInParent<Recorder>(), hr);
  // Passing false leaves out the object itself. The search then passes arm, which has no Recorder,
  // and reaches root.
  EXPECT_EQ(hand->getComponentInParent<Recorder>(false), rr);
  EXPECT_EQ(root->getComponentsInChildren<Recorder>().size(), 2u);
  arm->setActive(false);
  // Root's own Recorder counts too. Hand drops out because its parent is inactive, though hand
  // itself was never switched off.
  EXPECT_EQ(root->getComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->getComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(scene.findWithTag("player"), root);
  // A slash-separated path walks down from a root object and, unlike the look-up by type below,
  // still finds objects under an inactive parent.
  EXPECT_EQ(scene.findByName("root/arm/hand"), hand);
  EXPECT_EQ(scene.findObjectsOfType<Recorder>().size(), 1u);
}

TEST(TransformTest, WorldLocalConversionAndMirroring) {
  hb::Scene scene;
  hb::Object* parent = scene.create("p");
  parent->setLocalPosition({10, 0});
  parent->setLocalRotation(90);
  hb::Object* child = scene.create("c", parent);
  child->setLocalPosition({1, 0});
  // A quarter turn takes local (1, 0) to (0, 1), and adding the parent's (10, 0) gives (10, 1).
  EXPECT_NEAR(child->position().x, 10, 1e-5);
  EXPECT_NEAR(child->position().y, 1, 1e-5);
  EXPECT_NEAR(child->rotation(), 90, 1e-4);

  child->setPosition({12, 3});
  // The offset from the parent is (2, 3); turning it back by 90 degrees gives (3, -2).
  EXPECT_NEAR(child->localPosition().x, 3, 1e-5);
  EXPECT_NEAR(child->localPosition().y, -2, 1e-5);
  child->setRotation(100);
  EXPECT_NEAR(child->localRotation(), 10, 1e-4);

  // A half turn about y mirrors: local +x points to world -x, rotations run the other way.
  hb::Object* m = scene.create("m");
  m->setLocalEuler({0, 180, 0});
  hb::Object* mc = scene.create("mc", m);
  mc->setLocalPosition({2, 1});
  EXPECT_TRUE(mc->mirrored());
  EXPECT_NEAR(mc->position().x, -2, 1e-5);
  EXPECT_NEAR(mc->position().y, 1, 1e-5);
  // Setting and reading a world angle must agree under a mirrored parent, so both directions have
  // to reverse the sign.
  mc->setRotation(30);
  EXPECT_NEAR(mc->rotation(), 30, 1e-3);

  // Re-parenting keeps the world pose.
  hb::Object* loose = scene.create("loose");
  loose->setPose({5, 5}, 45);
  loose->setParent(m);
  EXPECT_NEAR(loose->position().x, 5, 1e-4);
  EXPECT_NEAR(loose->position().y, 5, 1e-4);
  // The difference is wrapped because 45 and 405 degrees are the same pose.
  EXPECT_NEAR(hb::wrapAngle(loose->rotation() - 45), 0, 1e-3);
  loose->setParent(nullptr);
  EXPECT_EQ(loose->parent(), nullptr);
  EXPECT_NEAR(loose->position().x, 5, 1e-4);
}

TEST(RandomTest, RangesFollowTheirBounds) {
  hb::Random r;
  r.seed(7);
  bool sawLow = false, sawHigh = false;
  // The int range can yield only 2, 3 and 4, so 2000 draws reach both ends for all practical
  // purposes, and the fixed seed makes each run identical.
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);  // b excluded
    sawLow |= v == 2;
    sawHigh |= v == 4;
    float f = r.range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // Equal bounds leave no int to draw, and the lower bound comes back.
  EXPECT_EQ(r.range(3, 3), 3);
  EXPECT_FLOAT_EQ(r.range(4.0f, 4.0f), 4.0f);
  r.seed(7);
  int a = r.range(0, 1000);
  r.seed(7);
  EXPECT_EQ(r.range(0, 1000), a);
}

}  // namespace
