#pragma once
// A headless physics scene for the fighter tests: ground, bodies built in code, the real
// fighter templates from data/templates, and helpers to run frames at the physics rate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace ragdoll_test {

using namespace hb;

class RagdollScene : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    Log::setEcho(false);
    scene.random().seed(7);
    physics = scene.addSystem(std::make_unique<PhysicsWorld>());
    std::string matrix = std::string(HB_SOURCE_DIR) + "/data/physics.json";
    physics->loadLayerMatrix(matrix);
  }

  /// Runs frames of exactly one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) scene.frame(kStep);
  }
  void seconds(float s) { steps(static_cast<int>(s / kStep + 0.5f)); }

  /// A box with a dynamic (or other) body.
  Object* box(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr,
              RigidBody::BodyType type = RigidBody::BodyType::Dynamic) {
    Object* o = scene.create(name, parent);
    o->setPosition(pos);
    auto* rb = o->addComponent<RigidBody>();
    rb->bodyType = type;
    o->addComponent<BoxCollider>()->size = size;
    physics->sync();  // the body exists from now on, not only from the next step
    return o;
  }

  /// A wide static floor whose top is at y = 0, tagged "ground".
  Object* ground() {
    Object* g = scene.create("Ground");
    g->tag = "ground";
    g->setPosition({0, -0.5f});
    g->addComponent<BoxCollider>()->size = {200, 1};
    return g;
  }

  /// Loads data/templates/<name>.json into the scene's templates.
  Object* fighterTemplate(const std::string& name) {
    if (Object* t = scene.findTemplate(name)) return t;
    if (!assetsLoaded) {
      LoadResult a = assets.loadDir(std::string(HB_SOURCE_DIR) + "/data/assets");
      EXPECT_TRUE(a.ok()) << a.text();
      assetsLoaded = true;
    }
    SceneLoader loader(&scene, assets);
    loader.addTemplateFile(std::string(HB_SOURCE_DIR) + "/data/templates/" + name + ".json");
    LoadResult r = loader.run();
    EXPECT_TRUE(r.ok()) << r.text();
    return scene.findTemplate(name);
  }

  /// A live copy of a fighter template with its feet at `feet`.
  Object* spawn(const std::string& name, Vec2 feet = {0, 0}) {
    Object* t = fighterTemplate(name);
    if (!t) return nullptr;
    Object* f = scene.instantiate(*t, feet, 0);
    return f;
  }

  Scene scene;
  PhysicsWorld* physics = nullptr;
  AssetRegistry assets;
  bool assetsLoaded = false;
  Log::Capture log;
};

}  // namespace ragdoll_test
