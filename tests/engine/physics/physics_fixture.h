/*
 * Gives physics tests a scene with its own physics world, builders for simple bodies, and a
 * recorder component that turns contact callbacks into text lines. Recorders attached through the
 * fixture append to one shared log, so the order of lines shows the order of delivery across
 * objects. A test builds, records, steps and then searches the log.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace physics_test {

/// Writes every contact callback as "<own object>:<kind>:<other object>".
class ContactLog : public hb::Component {
  HB_COMPONENT(ContactLog)
 public:
  // Borrowed, so the vector must outlive this component; while it is null nothing is written.
  std::vector<std::string>* out = nullptr;
  hb::PhysicsWorld* world = nullptr;
  hb::ContactPoint lastBegin;  // where the last begin happened
  void onContactBegin(hb::Collider& o) override {
    // Read during the callback, while the contact being delivered is the world's current one.
    // Trigger begins leave lastBegin as it was.
    if (world) lastBegin = world->currentContact();
    add("begin", o);
  }
  void onContactStay(hb::Collider& o) override { add("stay", o); }
  void onContactEnd(hb::Collider& o) override { add("end", o); }
  void onTriggerBegin(hb::Collider& o) override { add("tbegin", o); }
  void onTriggerStay(hb::Collider& o) override { add("tstay", o); }
  void onTriggerEnd(hb::Collider& o) override { add("tend", o); }

 private:
  void add(const char* kind, hb::Collider& o) {
    // Objects are told apart by name alone, so recorded objects in a test need distinct names.
    if (out) out->push_back(object().name + ":" + kind + ":" + o.object().name);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // before the scene: its teardown still reports ends
  hb::Scene scene;
  // The scene owns the world and this is a plain pointer to it; it must be declared after the
  // scene that it is added to.
  hb::PhysicsWorld* world = scene.addSystem(std::make_unique<hb::PhysicsWorld>());

  void steps(int n) {
    // One frame is 0.02 s, so 50 steps make a second.
    for (int i = 0; i < n; ++i) scene.frame(0.02f);
  }

  hb::Object* box(const std::string& name, hb::Vec2 pos, hb::Vec2 size, bool dynamic, int layer = 0,
                  bool trigger = false, hb::Object* parent = nullptr) {
    hb::Object* o = scene.create(name, parent);
    o->layer = layer;
    o->setPosition(pos);
    // Without a body the box is a still collider that gravity does not move.
    if (dynamic) o->addComponent<hb::RigidBody>();
    auto* c = o->addComponent<hb::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
  }

  hb::Object* ball(const std::string& name, hb::Vec2 pos, float radius, int layer = 0,
                   bool trigger = false) {
    hb::Object* o = scene.create(name);
    o->layer = layer;
    o->setPosition(pos);
    o->addComponent<hb::RigidBody>();
    auto* c = o->addComponent<hb::CircleCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return o;
  }

  // Centre -0.5 and height 1 put the top at y 0, so a resting ball's centre is at its radius.
  hb::Object* ground(int layer = 0) { return box("Ground", {0, -0.5f}, {40, 1}, false, layer); }

  ContactLog* record(hb::Object* o) {
    auto* l = o->addComponent<ContactLog>();
    // Set after the component is added; contacts delivered before record() is called are not in
    // the log.
    l->out = &log;
    l->world = world;
    return l;
  }

  int count(const std::string& line) const {
    int n = 0;
    for (auto& l : log) n += l == line;
    return n;
  }
  long indexOf(const std::string& line) const {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i] == line) return static_cast<long>(i);
    // Sorts before each real index, so check that a line exists before comparing positions.
    return -1;
  }
};

}  // namespace physics_test
