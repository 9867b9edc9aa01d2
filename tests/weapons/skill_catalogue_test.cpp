// Every catalogue weapon whose skill is a projectile fires its family's template from a held
// copy in a small arena: the skill launches, touches an enemy dummy while it carries the
// player's skill tag (the touch that costs a fighter health), and nothing it made is left a
// minute later.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "progression/Weapon.h"
#include "weapon_fixture.h"
#include "weapons/WeaponController.h"

namespace {

using namespace hb;

/// Counts the touches of objects tagged "skillP": the contacts that would hurt an enemy.
class SkillTouches : public Component {
  HB_COMPONENT(SkillTouches)
 public:
  int touches = 0;
  void onContactBegin(Collider& other) override { count(other); }
  void onTriggerBegin(Collider& other) override { count(other); }
  void count(const Collider& other) {
    if (other.object().tag == "skillP") ++touches;
  }
};
HB_REGISTER(SkillTouches)
void SkillTouches::describe(Describe<SkillTouches>&) {}

const std::set<std::string> kProjectileFamilies = {
    "Bullet",        "BulletSG",      "ShotgunBullet",  "SkillBulletOnGun", "DolaBulet",
    "KopisBullet",   "Dagger",        "NunchakuBullet", "DestroyBullet",    "Arrow",
    "ElvenArrow",    "CrossBowArrow", "ShootBulletMul", "SandalMul",        "Force",
    "GrenadeEffect", "HideClone",     "PaperPlane",     "ShurikenRotation", "BattleAxeRotation"};

int liveSkillObjects(const Scene& scene) {
  int n = 0;
  for (const auto& o : scene.roots())
    if ((o->name.rfind("Skill_", 0) == 0 || o->name.rfind("SkillBoom_", 0) == 0) && !o->destroyed())
      ++n;
  return n;
}

class SkillCatalogue : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    scene.random().seed(3);
    audio = test::loadSkillArena(scene, assets);
    ASSERT_NE(audio, nullptr);

    // The enemy: a tall heavy block just in front of the muzzle, floating in place.
    dummy = scene.create("Dummy");
    dummy->tag = "enemy";
    dummy->layer = 11;
    dummy->setPosition({1.5f, 0});
    auto* rb = dummy->addComponent<RigidBody>();
    rb->gravityScale = 0;
    rb->fixedRotation = true;
    rb->mass = 1000;
    rb->useAutoMass = false;
    dummy->addComponent<BoxCollider>()->size = {1.0f, 2.6f};
    touches = dummy->addComponent<SkillTouches>();
  }

  Log::Capture log;
  AssetRegistry assets;
  Scene scene;
  test::RecordingAudio* audio = nullptr;
  Object* dummy = nullptr;
  SkillTouches* touches = nullptr;
};

TEST_P(SkillCatalogue, EachWeaponsSkillLaunchesCanHurtAndIsGoneWithinAMinute) {
  const Weapon* record = assets.get<Weapon>(GetParam());
  ASSERT_NE(record, nullptr);
  SCOPED_TRACE(record->nameWeapon + " (" + record->skillFamily + ")");
  Object* tmpl = scene.findTemplate(record->weaponPrefab);
  ASSERT_NE(tmpl, nullptr);

  // Held by the player's side: a holder tagged "player" at the origin.
  Object* holder = scene.create("Holder");
  holder->tag = "player";
  holder->layer = 13;
  Object* held = scene.instantiate(*tmpl, Placement::at({0, 0}, 0, holder));
  held->setActive(true);
  auto* weapon = held->getComponent<WeaponController>();
  ASSERT_NE(weapon, nullptr);
  scene.frame(1 / 60.f);
  ASSERT_TRUE(weapon->skill);
  // The family's template, or a variant of it that the weapon's template names.
  EXPECT_EQ(weapon->skill->name.rfind("Skill_" + record->skillFamily, 0), 0u)
      << weapon->skill->name;

  weapon->Skill();
  EXPECT_GE(liveSkillObjects(scene), 1);
  for (int i = 0; i < 60 * 4 && touches->touches == 0; ++i) scene.frame(1 / 60.f);
  EXPECT_GT(touches->touches, 0) << "never touched the enemy with the player's skill tag";

  for (int i = 0; i < 60 * 60; ++i) scene.frame(1 / 60.f);
  EXPECT_EQ(liveSkillObjects(scene), 0);
  // Each family has its own sound.
  const std::string sound = "skill_" + record->skillFamily;
  EXPECT_TRUE(std::any_of(audio->played.begin(), audio->played.end(), [&](const std::string& s) {
    return s.rfind(sound, 0) == 0;
  })) << sound;
  for (const auto& line : log.lines()) EXPECT_NE(line.level, Log::Level::Error) << line.text;
}

// The Magnum twirls after each shot: the held gun vanishes, a copy spins over its grip, and
// once the hand moves off that copy it hangs on the gun and goes along with it. The gun is
// back after its `timeScale`, the twirl gone a little before.
TEST_F(SkillCatalogue, TheMagnumsTwirlTakesTheGunsPlaceAndHangsOnTheMovingGun) {
  Object* tmpl = scene.findTemplate("Weapon_19");
  ASSERT_NE(tmpl, nullptr);
  // A hand: a floating body that the held gun's colliders join, as on a fighter's arm.
  Object* hand = scene.create("Hand");
  hand->tag = "player";
  hand->layer = 13;
  hand->setPosition({-2, 0});
  auto* body = hand->addComponent<RigidBody>();
  body->gravityScale = 0;
  body->fixedRotation = true;
  Object* gun = scene.instantiate(*tmpl, Placement::at({0, 0}, 0, hand));
  gun->setActive(true);
  auto* weapon = gun->getComponent<WeaponController>();
  ASSERT_NE(weapon, nullptr);
  scene.frame(1 / 60.f);
  ASSERT_TRUE(weapon->checkMagnum);
  auto* gunSprite = gun->getComponent<SpriteRenderer>();

  int frames = 0;
  auto step = [&] {
    scene.frame(1 / 60.f);
    ++frames;
  };
  weapon->Skill();
  step();
  Object* twirl = scene.findByName("Skill_SkillBulletOnGun/Twirl");
  ASSERT_NE(twirl, nullptr);
  Ref<Object> twirlAlive(twirl);
  EXPECT_FALSE(gunSprite->enabled());
  EXPECT_TRUE(twirl->getComponent<SpriteRenderer>()->enabled());
  EXPECT_LT((twirl->position() - gun->position()).length(), 0.05f) << "over the grip";
  float turned = twirl->rotation();
  step();
  EXPECT_NE(twirl->rotation(), turned);

  // The hand rises: the twirl is left behind for a moment, then hangs on the gun.
  body->setVelocity({0, 2});
  for (int i = 0; i < 10 && twirl->parent() != gun; ++i) step();
  ASSERT_EQ(twirl->parent(), gun);
  Vec2 offset = twirl->position() - gun->position();
  EXPECT_LT(offset.length(), 0.3f);
  for (int i = 0; i < 6; ++i) step();
  EXPECT_LT((twirl->position() - gun->position() - offset).length(), 1e-3f) << "rides along";

  while (frames < 40) step();  // 2/3 s since the shot
  EXPECT_FALSE(twirlAlive);
  EXPECT_TRUE(gunSprite->enabled());
  for (Collider* c : gun->getComponents<Collider>()) EXPECT_FALSE(c->isTrigger);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, Log::Level::Error) << line.text;
}

// The gallery scene: every projectile weapon in its own lane fires its skill on the same beat.
TEST(SkillGallery, EveryLaneHasASkillInFlight) {
  Log::Capture log;
  Scene scene;
  auto* physics = scene.addSystem(std::make_unique<PhysicsWorld>());
  physics->loadLayerMatrix(std::string(HB_SOURCE_DIR) + "/data/physics.json");
  AssetRegistry assets;
  SceneLoader loader(&scene, assets);
  loader.addAssetDir(std::string(HB_SOURCE_DIR) + "/data/assets");
  loader.addSceneFile(std::string(HB_SOURCE_DIR) + "/data/scenes/skill_gallery.json");
  LoadResult loaded = loader.run();
  ASSERT_TRUE(loaded.ok()) << loaded.text();
  for (int i = 0; i < 16; ++i) scene.frame(1 / 60.f);
  std::set<std::string> families;
  for (const auto& o : scene.roots())
    if (o->name.rfind("Skill_", 0) == 0) families.insert(o->name);
  int lanes = 0;
  for (const auto& o : scene.roots()) lanes += o->name.rfind("Holder_", 0) == 0;
  EXPECT_EQ(lanes, 44);  // every weapon, each with its skill
  // Every family of the projectile weapons, and the sniper's rifle variant, is out.
  for (const std::string& f : kProjectileFamilies) EXPECT_EQ(families.count("Skill_" + f), 1u) << f;
  EXPECT_EQ(families.count("Skill_SandalMul_Rifle"), 1u);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, Log::Level::Error) << line.text;
}

std::vector<std::string> projectileWeapons() {
  Scene scene;
  AssetRegistry assets;
  SceneLoader loader(nullptr, assets);
  loader.addAssetDir(std::string(HB_SOURCE_DIR) + "/data/assets");
  loader.run();
  std::vector<std::string> ids;
  for (const Weapon* w : assets.all<Weapon>())
    if (kProjectileFamilies.count(w->skillFamily)) ids.push_back(w->id);
  return ids;
}

INSTANTIATE_TEST_SUITE_P(Weapons, SkillCatalogue, ::testing::ValuesIn(projectileWeapons()),
                         [](const auto& info) { return "Weapon_" + info.param; });

}  // namespace
