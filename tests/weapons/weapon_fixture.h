#pragma once
// Small fighters and weapons built in code: a player and an enemy, each a root with a reach
// sensor and a hand body part, a weapon catalogue of test records, a sword template and a skill
// template whose launched copies can be counted, a ground, and an audio manager that records
// what it is asked to play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "fighters/AnimationController.h"
#include "fighters/AnimationControllerEnemy.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "frontend/Audio.h"
#include "matches/Local.h"
#include "matches/SystemDamage.h"
#include "progression/Weapon.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

namespace hb::test {

/// Remembers the sounds it is asked to play.
class RecordingAudio : public Audio {
  HB_COMPONENT(RecordingAudio)
 public:
  std::vector<std::string> played;
  void PlaySound(std::string name) override { played.push_back(name); }
};

/// Marks the launched copies of the test skill template.
class LaunchedSkill : public Component {
  HB_COMPONENT(LaunchedSkill)
};

class WeaponFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  void SetUp() override {
    Log::setEcho(false);
    scene.random().seed(7);
    auto world = std::make_unique<PhysicsWorld>();
    world->loadLayerMatrix(std::string(HB_SOURCE_DIR) + "/data/physics.json");
    physics = scene.addSystem(std::move(world));
    physics->setAllowSleeping(false);
    sys = scene.create("SystemDamage")->addComponent<SystemDamage>();
    audio = scene.create("Audio")->addComponent<RecordingAudio>();

    swordTemplate = makeSwordTemplate("Sword", nullptr);
    record("01", 10, 0);
    record("07", 12, 20);
    auto skillTree = std::make_unique<Object>("Skill");
    skillTree->addComponent<LaunchedSkill>();
    skillTemplate = scene.addTemplate("Skill", std::move(skillTree));
  }

  /// A record of the catalogue.
  Weapon* record(const std::string& id, float damage, float skillDamage, int timesToCD = 3,
                 float countDownTime = 5) {
    auto w = std::make_unique<Weapon>();
    w->id = id;
    w->damage = damage;
    w->skillDamage = skillDamage;
    w->forceKnockback = 3;
    w->timesToCD = timesToCD;
    w->countDownTime = countDownTime;
    w->weaponPrefab = "Sword_" + id;
    w->Scale = {1, 1, 1};
    records.push_back(std::move(w));
    // Each record has its own template that names it, as the game's weapon templates do.
    makeSwordTemplate(records.back()->weaponPrefab, records.back().get());
    return records.back().get();
  }

  WeaponManager* catalogue() {
    if (manager) return manager;
    manager = scene.create("WeaponManager")->addComponent<WeaponManager>();
    for (auto& r : records) manager->weaponItem.push_back(r.get());
    return manager;
  }

  /// A weapon template: a blade along +y with a fire point at its tip and a hidden glow.
  Object* makeSwordTemplate(const std::string& name, Weapon* rec) {
    auto tree = std::make_unique<Object>(name);
    tree->tag = "unweapon";
    tree->layer = 12;
    tree->addComponent<RigidBody>()->mass = 0.3f;
    auto* box = tree->addComponent<BoxCollider>();
    box->size = {0.1f, 0.8f};
    box->offset = {0, 0.4f};
    tree->addComponent<SpriteRenderer>();
    auto* wc = tree->addComponent<WeaponController>();
    Object* tip = tree->addChild(std::make_unique<Object>("FirePoint"));
    tip->setLocalPosition({0, 0.9f, 0});
    Object* glow = tree->addChild(std::make_unique<Object>("Glow"));
    glow->addComponent<SpriteRenderer>();
    wc->FirePoint = tip;
    wc->VFXOnGround = glow;
    wc->weapon = rec;
    return scene.addTemplate(name, std::move(tree));
  }

  /// A copy of the sword template holding `rec`, placed under `parent` (none: top level).
  WeaponController* sword(Weapon* rec, Object* parent = nullptr, Vec2 at = {0, 0}) {
    Object* o = scene.instantiate(*swordTemplate, Placement::at(at, 0, parent));
    o->setActive(true);
    auto* wc = o->getComponent<WeaponController>();
    wc->weapon = rec;
    return wc;
  }

  struct Fighter {
    Object* root = nullptr;
    Object* hand = nullptr;
  };

  /// A player fighter: root with its reach sensor, a hand body part; hovering (no gravity).
  Fighter player(Vec2 at = {0, 0}) {
    Fighter f;
    f.root = scene.create("Player", match);
    f.root->tag = "player";
    f.root->layer = 13;
    f.root->setPosition(at);
    auto* rb = f.root->addComponent<RigidBody>();
    rb->gravityScale = 0;
    rb->fixedRotation = true;
    auto* sensor = f.root->addComponent<CircleCollider>();
    sensor->isTrigger = true;
    sensor->radius = 0.7f;
    pm = f.root->addComponent<PlayerManager>();
    f.hand = limb(f.root, "Hand", "player", 13, at + Vec2{0.5f, 0});
    playerLimb = f.hand->addComponent<AnimationController>();
    playerLimb->anim = f.hand->addComponent<Animator>();
    return f;
  }

  /// An enemy fighter: as the player, with an `EnemyManager`.
  Fighter enemy(Vec2 at = {0, 0}) {
    Fighter f;
    f.root = scene.create("Enemy", match);
    f.root->tag = "enemy";
    f.root->layer = 11;
    f.root->setPosition(at);
    auto* rb = f.root->addComponent<RigidBody>();
    rb->gravityScale = 0;
    rb->fixedRotation = true;
    auto* sensor = f.root->addComponent<CircleCollider>();
    sensor->isTrigger = true;
    sensor->radius = 0.7f;
    em = f.root->addComponent<EnemyManager>();
    f.hand = limb(f.root, "Hand", "enemy", 11, at + Vec2{-0.5f, 0});
    enemyLimb = f.hand->addComponent<AnimationControllerEnemy>();
    enemyLimb->anim = f.hand->addComponent<Animator>();
    return f;
  }

  Object* limb(Object* root, const char* name, const char* tag, int layer, Vec2 at) {
    Object* o = scene.create(name, root);
    o->tag = tag;
    o->layer = layer;
    o->setPosition(at);
    auto* rb = o->addComponent<RigidBody>();
    rb->bodyType = RigidBody::BodyType::Kinematic;
    o->addComponent<BoxCollider>()->size = {0.1f, 0.3f};
    return o;
  }

  /// A level match controller that spawns nobody; fighters made afterwards go under it.
  Local* levelMatch() {
    match = scene.create("Level");
    auto* l = match->addComponent<Local>();
    l->system = sys;
    l->TimeToCheckEnemys = 1e9f;
    return l;
  }

  /// A static floor whose top is at y = `top`.
  Object* ground(float top = 0, const char* tag = "ground") {
    Object* o = scene.create(tag);
    o->tag = tag;
    o->layer = 16;
    o->setPosition({0, top - 0.5f});
    o->addComponent<BoxCollider>()->size = {40, 1};
    return o;
  }

  /// A loose collider tagged `tag`, for delivering contacts by hand.
  Collider& striker(const std::string& tag) {
    Object* o = scene.create("Striker " + tag);
    o->tag = tag;
    o->layer = 16;
    o->setPosition({-30, -30});
    return *o->addComponent<BoxCollider>();
  }

  int launched() const { return static_cast<int>(scene.findObjectsOfType<LaunchedSkill>().size()); }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(kFrame);
  }
  void runSeconds(float s) { frame(static_cast<int>(s / kFrame + 0.5f)); }

  Log::Capture log;
  Scene scene;
  PhysicsWorld* physics = nullptr;
  SystemDamage* sys = nullptr;
  RecordingAudio* audio = nullptr;
  std::vector<std::unique_ptr<Weapon>> records;
  WeaponManager* manager = nullptr;
  Object* swordTemplate = nullptr;
  Object* skillTemplate = nullptr;
  Object* match = nullptr;
  PlayerManager* pm = nullptr;
  EnemyManager* em = nullptr;
  AnimationController* playerLimb = nullptr;
  AnimationControllerEnemy* enemyLimb = nullptr;
};

/// The catalogue's skills' test arena: the shipped layer file, item assets and templates loaded
/// into `scene`, an audio manager that records, and a floor under the origin. Gives the audio
/// manager, or nullptr (and the load's errors added to the test) when the data does not load.
inline RecordingAudio* loadSkillArena(Scene& scene, AssetRegistry& assets) {
  auto* physics = scene.addSystem(std::make_unique<PhysicsWorld>());
  physics->loadLayerMatrix(std::string(HB_SOURCE_DIR) + "/data/physics.json");
  SceneLoader loader(&scene, assets);
  loader.addAssetDir(std::string(HB_SOURCE_DIR) + "/data/assets");
  loader.addTemplateDir(std::string(HB_SOURCE_DIR) + "/data/templates");
  LoadResult loaded = loader.run();
  EXPECT_TRUE(loaded.ok()) << loaded.text();
  if (!loaded.ok()) return nullptr;
  auto* audio = scene.create("Audio")->addComponent<RecordingAudio>();
  Object* floor = scene.create("Floor");
  floor->tag = "ground";
  floor->layer = 16;
  floor->setPosition({0, -1.5f});
  floor->addComponent<BoxCollider>()->size = {40, 1};
  return audio;
}

}  // namespace hb::test
