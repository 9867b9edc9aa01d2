// Every catalogue weapon whose skill drags, returns, covers an area or is a beam fires it from
// a held copy in a small arena: the skill goes out, touches an enemy dummy while it carries the
// player's skill tag (the touch that costs a fighter health), sounds, and nothing it made is
// left a minute later.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/gfx/LineRenderer.h"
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
class AreaSkillTouches : public Component {
  HB_COMPONENT(AreaSkillTouches)
 public:
  int touches = 0;
  void onContactBegin(Collider& other) override { count(other); }
  void onTriggerBegin(Collider& other) override { count(other); }
  void count(const Collider& other) {
    if (other.object().tag == "skillP") ++touches;
  }
};
HB_REGISTER(AreaSkillTouches)
void AreaSkillTouches::describe(Describe<AreaSkillTouches>&) {}

/// Where the enemy stands for each family: in front of the muzzle, except under the meteor.
struct DummyPlace {
  float x = 1.6f;
  float width = 1.2f;
};
const std::map<std::string, DummyPlace> kFamilies = {{"MacheteBullet", {}},
                                                     {"UpdateMacheteBullet", {}},
                                                     {"tobiSawEffect", {}},
                                                     {"BoomerangEffect", {}},
                                                     {"HoloMaceEffect", {}},
                                                     {"DarkinScytheEffect", {}},
                                                     {"ElkhartTrumpetSounds", {}},
                                                     {"Lightning", {}},
                                                     {"MeteoEffect", {4.6f, 4.4f}},
                                                     {"LaserEffect", {}},
                                                     {"Laze", {}}};

/// Top-level objects, leaving out the scene's skill tally (made on the first skill shot).
size_t liveRoots(const Scene& scene) {
  size_t n = 0;
  for (const auto& o : scene.roots())
    if (!o->destroyed() && o->name != "SkillTally") ++n;
  return n;
}

class AreaSkillCatalogue : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    scene.random().seed(5);
    audio = test::loadSkillArena(scene, assets);
    ASSERT_NE(audio, nullptr);
    Object* sky = scene.create("Sky");
    sky->tag = "sky";
    sky->layer = 16;
    sky->setPosition({0, 12});
    sky->addComponent<BoxCollider>()->size = {40, 1};
  }

  void placeDummy(DummyPlace at) {
    dummy = scene.create("Dummy");
    dummy->tag = "enemy";
    dummy->layer = 11;
    dummy->setPosition({at.x, 0});
    auto* rb = dummy->addComponent<RigidBody>();
    rb->gravityScale = 0;
    rb->fixedRotation = true;
    rb->mass = 1000;
    rb->useAutoMass = false;
    dummy->addComponent<BoxCollider>()->size = {at.width, 2.6f};
    touches = dummy->addComponent<AreaSkillTouches>();
  }

  Log::Capture log;
  AssetRegistry assets;
  Scene scene;
  test::RecordingAudio* audio = nullptr;
  Object* dummy = nullptr;
  AreaSkillTouches* touches = nullptr;
};

TEST_P(AreaSkillCatalogue, EachWeaponsSkillGoesOutCanHurtSoundsAndIsGoneWithinAMinute) {
  const Weapon* record = assets.get<Weapon>(GetParam());
  ASSERT_NE(record, nullptr);
  SCOPED_TRACE(record->nameWeapon + " (" + record->skillFamily + ")");
  placeDummy(kFamilies.at(record->skillFamily));
  Object* tmpl = scene.findTemplate(record->weaponPrefab);
  ASSERT_NE(tmpl, nullptr);

  Object* holder = scene.create("Holder");
  holder->tag = "player";
  holder->layer = 13;
  Object* held = scene.instantiate(*tmpl, Placement::at({0, 0}, 0, holder));
  held->setActive(true);
  auto* weapon = held->getComponent<WeaponController>();
  ASSERT_NE(weapon, nullptr);
  for (int i = 0; i < 70; ++i) scene.frame(1 / 60.f);  // the dummy's first second is over
  const size_t before = liveRoots(scene);
  if (record->skillFamily == "Laze") {
    ASSERT_TRUE(weapon->skillOther);
    ASSERT_TRUE(weapon->laze);
  } else {
    ASSERT_TRUE(weapon->skill);
    EXPECT_EQ(weapon->skill->name, "Skill_" + record->skillFamily);
  }

  weapon->Skill();
  EXPECT_GT(liveRoots(scene), before) << "nothing was launched";
  for (int i = 0; i < 60 * 4 && touches->touches == 0; ++i) scene.frame(1 / 60.f);
  EXPECT_GT(touches->touches, 0) << "never touched the enemy with the player's skill tag";

  for (int i = 0; i < 60 * 60; ++i) scene.frame(1 / 60.f);
  EXPECT_EQ(liveRoots(scene), before) << "something it made outlived its time";
  EXPECT_NE(std::find(audio->played.begin(), audio->played.end(), "skill_" + record->skillFamily),
            audio->played.end());
  for (const auto& line : log.lines()) EXPECT_NE(line.level, Log::Level::Error) << line.text;
}

// The gallery scene: the dragging, returning, area and beam weapons fire in their lanes too.
TEST(AreaSkillGallery, EveryFamilyIsOutAndTheRayGunsBeamIsDrawn) {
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
  Object* beam = scene.findByName("Holder_33/33/Beam");
  ASSERT_NE(beam, nullptr);
  bool drawn = false;  // the flash lasts one frame
  for (int i = 0; i < 16; ++i) {
    scene.frame(1 / 60.f);
    drawn = drawn || beam->getComponent<LineRenderer>()->enabled();
  }
  EXPECT_TRUE(drawn);
  std::set<std::string> out;
  for (const auto& o : scene.roots())
    if (o->name.rfind("Skill_", 0) == 0) out.insert(o->name);
  for (const auto& [family, place] : kFamilies)
    if (family != "Laze") {
      EXPECT_EQ(out.count("Skill_" + family), 1u) << family;
    }
  for (const auto& line : log.lines()) EXPECT_NE(line.level, Log::Level::Error) << line.text;
}

std::vector<std::string> areaWeapons() {
  AssetRegistry assets;
  SceneLoader loader(nullptr, assets);
  loader.addAssetDir(std::string(HB_SOURCE_DIR) + "/data/assets");
  loader.run();
  std::vector<std::string> ids;
  for (const Weapon* w : assets.all<Weapon>())
    if (kFamilies.count(w->skillFamily)) ids.push_back(w->id);
  return ids;
}

INSTANTIATE_TEST_SUITE_P(Weapons, AreaSkillCatalogue, ::testing::ValuesIn(areaWeapons()),
                         [](const auto& info) { return "Weapon_" + info.param; });

}  // namespace
