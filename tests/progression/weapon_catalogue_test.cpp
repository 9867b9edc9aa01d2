#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "fighters/ContactTags.h"
#include "progression/Weapon.h"
#include "progression/level.h"
#include "support/data_folder.h"
#include "weapons/CloneWeaponController.h"
#include "weapons/PickWeapon.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

// The shipped weapon catalogue, loaded the way the game loads it: every record, its template,
// its art and the rules that make it obtainable. What is checked here is what would break a
// match or the store: a record without a usable weapon object, or a gift the store would sell.
namespace hb {
namespace {

const std::string kData = std::string(HB_SOURCE_DIR) + "/data";

// The data names its layers as physics.json does (the game's own loader knows them so too).
void nameTheLayers(SceneLoader& l) {
  static const LayerMatrix layers = [] {
    LayerMatrix m;
    EXPECT_TRUE(m.load(kData + "/physics.json"));
    return m;
  }();
  l.nameLayers([](std::string_view n) { return layers.index(n); });
}

// The skill components a weapon's skill template can be built on.
const std::set<std::string> kSkillFamilies = {"Bullet",
                                              "BulletSG",
                                              "ShotgunBullet",
                                              "SkillBulletOnGun",
                                              "DolaBulet",
                                              "KopisBullet",
                                              "Dagger",
                                              "NunchakuBullet",
                                              "DestroyBullet",
                                              "Arrow",
                                              "ElvenArrow",
                                              "CrossBowArrow",
                                              "ShootBulletMul",
                                              "SandalMul",
                                              "Force",
                                              "GrenadeEffect",
                                              "HideClone",
                                              "PaperPlane",
                                              "MarnumRotation",
                                              "ShurikenRotation",
                                              "BattleAxeRotation",
                                              "BoomerangEffect",
                                              "HoloMaceEffect",
                                              "MacheteBullet",
                                              "UpdateMacheteBullet",
                                              "tobiSawEffect",
                                              "DarkinScytheEffect",
                                              "ElkhartTrumpetSounds",
                                              "Lightning",
                                              "MeteoEffect",
                                              "Laze",
                                              "LaserEffect"};

// Weapons that only the daily gift ("03", "11", "26", "42") or the coin offers ("23") give.
const std::set<std::string> kGiftIds = {"03", "11", "23", "26", "42"};

// Levels of the campaign: a level weapon asking for more is never granted.
constexpr int kLevels = 45;

class WeaponCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    SceneLoader l(&scene, assets);
    nameTheLayers(l);
    l.addAssetDir(kData + "/assets");
    l.addTemplateDir(kData + "/templates");
    LoadResult r = l.run();
    Log::setEcho(true);
    ASSERT_TRUE(r.ok()) << r.text();
    std::string err;
    ASSERT_TRUE(scene.service<SpriteLibrary>().loadFile(kData + "/sprites.json", &err)) << err;
    weapons = assets.all<Weapon>();
  }

  Scene scene;
  AssetRegistry assets;
  std::vector<Weapon*> weapons;
};

bool hasArea(const Collider& c) {
  if (auto* b = dynamic_cast<const BoxCollider*>(&c)) return b->size.x > 0 && b->size.y > 0;
  if (auto* s = dynamic_cast<const CircleCollider*>(&c)) return s->radius > 0;
  if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) return k->size.x > 0 && k->size.y > 0;
  if (auto* p = dynamic_cast<const PolygonCollider*>(&c)) return p->points.size() >= 3;
  return false;
}

std::string twoDigits(int n) {
  char id[8];
  std::snprintf(id, sizeof id, "%02d", n);
  return id;
}

TEST_F(WeaponCatalogue, IdsOneToFortyFourEachOnce) {
  std::multiset<std::string> ids;
  for (Weapon* w : weapons) ids.insert(w->id);
  for (int n = 1; n <= 44; ++n) EXPECT_EQ(ids.count(twoDigits(n)), 1u) << "weapon " << twoDigits(n);
  EXPECT_EQ(ids.size(), std::set<std::string>(ids.begin(), ids.end()).size()) << "duplicate ids";
}

// Every record names a template that is a working weapon of the player's side, with art that
// exists and colliders that can strike; two-handed records also name a second-hand copy.
TEST_F(WeaponCatalogue, EveryRecordHasAWorkingTemplate) {
  for (Weapon* w : weapons) {
    SCOPED_TRACE("weapon " + w->id + " " + w->nameWeapon);
    EXPECT_TRUE(scene.service<SpriteLibrary>().has(w->Sprite)) << w->Sprite;
    EXPECT_TRUE(scene.service<SpriteLibrary>().has(w->SpriteStore)) << w->SpriteStore;
    EXPECT_EQ(w->weaponPrefab, "Weapon_" + w->id);

    std::vector<std::pair<std::string, bool>> objects = {{w->weaponPrefab, true}};
    if (w->checkTwoHands)
      objects.push_back({w->weaponPrefabClone, false});
    else
      EXPECT_TRUE(w->weaponPrefabClone.empty());
    for (const auto& [name, main] : objects) {
      SCOPED_TRACE(name);
      Object* t = scene.findTemplate(name);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->tag, tags::kWeapon);
      EXPECT_EQ(t->layer, layers::kPlayerWeapon);
      // The controller manages the colliders and sprite of its own object only.
      std::vector<Collider*> cols = t->getComponents<Collider>();
      EXPECT_FALSE(cols.empty());
      for (Collider* c : cols) {
        EXPECT_TRUE(hasArea(*c));
        EXPECT_FALSE(c->isTrigger);
      }
      auto* sprite = t->getComponent<SpriteRenderer>();
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->sprite, w->Sprite);
      // The copy in the second hand must not publish damage or fire a second skill.
      auto* wc = t->getComponent<WeaponController>();
      EXPECT_EQ(t->getComponent<CloneWeaponController>() != nullptr, !main);
      if (!main) {
        EXPECT_EQ(wc, nullptr);
        continue;
      }
      ASSERT_NE(wc, nullptr);
      EXPECT_EQ(wc->weapon, w) << "the template arms itself from another record";
      // Skills are launched and thrown copies appear at the fire point.
      ASSERT_TRUE(wc->FirePoint);
      EXPECT_EQ(wc->FirePoint.get(), t->find("FirePoint"));
      // The pickup glow starts hidden; landing shows it.
      ASSERT_TRUE(wc->VFXOnGround);
      EXPECT_FALSE(wc->VFXOnGround->activeSelf());
    }
  }
}

// Who can get which weapon: the default is owned and equipped; gifts are never sold (their
// unlock is past anything the player's level can reach) nor granted by videos; every other
// weapon has a way in: coins, a level of the campaign, or store videos.
TEST_F(WeaponCatalogue, EveryWeaponIsObtainableAndGiftsAreNotForSale) {
  level* player = assets.get<level>("player");
  ASSERT_NE(player, nullptr);
  for (Weapon* w : weapons) {
    SCOPED_TRACE("weapon " + w->id + " " + w->nameWeapon);
    EXPECT_EQ(w->checkBuy, w->id == "01");
    EXPECT_EQ(w->checkUse, w->id == "01");
    EXPECT_NE(w->levelUnlock, 50) << "no rule grants a weapon of level 50";
    bool gift = kGiftIds.count(w->id) > 0;
    if (gift) {
      EXPECT_GE(w->levelUnlock, 51);
      EXPECT_GT(w->levelUnlock, player->levelplayer) << "the buy button would sell it";
      EXPECT_LT(w->videoUnlock, 2) << "store videos would grant it";
      EXPECT_FALSE(w->checkVideoUnlock);
    } else if (w->levelUnlock >= 51) {
      EXPECT_TRUE(w->checkVideoUnlock);
      EXPECT_GE(w->videoUnlock, 2) << "a video weapon needing fewer than 2 videos never unlocks";
    } else if (w->levelUnlock >= 1) {
      EXPECT_LE(w->levelUnlock, kLevels);
    } else {
      EXPECT_LE(w->levelUnlock, player->levelplayer);
    }
  }
}

// Numbers the store and the controller read: bars within their limits, a skill family exactly
// when the weapon has a skill, and an allowance and cooldown for every skill.
TEST_F(WeaponCatalogue, DamageLimitsAndSkillFamilies) {
  for (Weapon* w : weapons) {
    SCOPED_TRACE("weapon " + w->id + " " + w->nameWeapon);
    EXPECT_GT(w->damage, 0);
    EXPECT_LT(w->damage, w->maxdamage);
    EXPECT_GT(w->forceKnockback, 0);
    if (w->maxskillDamage > 0) {
      EXPECT_EQ(kSkillFamilies.count(w->skillFamily), 1u) << w->skillFamily;
      EXPECT_GT(w->skillDamage, 0);
      EXPECT_LT(w->skillDamage, w->maxskillDamage);
      EXPECT_GE(w->timesToCD, 1);
      EXPECT_GT(w->countDownTime, 0);
    } else {
      EXPECT_EQ(w->skillFamily, "");
      EXPECT_EQ(w->skillDamage, 0);
    }
  }
}

// Each record armed on the player fighter by its real picker: the weapon hangs on the body part
// its slot names and arms itself from its own record. Thrown in mid-air, it falls from its
// fire point, lands on the floor and lies there as a glowing pickup of the same weapon.
TEST_F(WeaponCatalogue, EveryWeaponArmsThePlayerFighterAndLandsWhenThrown) {
  const char* slotPart[] = {"Head", "LowerArm_L", "LowerLeg_R"};
  for (Weapon* w : weapons) {
    SCOPED_TRACE("weapon " + w->id + " " + w->nameWeapon);
    for (Weapon* other : weapons) other->checkUse = other == w;
    Log::setEcho(false);
    Scene arena;
    ASSERT_TRUE(arena.addSystem(std::make_unique<PhysicsWorld>())
                    ->loadLayerMatrix(kData + "/physics.json"));
    SceneLoader l(&arena, assets);
    l.addTemplateDir(kData + "/templates");
    ASSERT_TRUE(l.run().ok());
    Object* catalogue = arena.create("Catalogue");
    catalogue->addComponent<WeaponManager>()->weaponItem = weapons;
    Object* fighter = arena.instantiate(*arena.findTemplate("PlayerFighter"), {0, 3}, 0);
    fighter->setActive(true);
    for (int f = 0; f < 3; ++f) arena.frame(1 / 60.f);
    Log::setEcho(true);

    auto* picker = fighter->getComponent<PickWeapon>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->weapon, w);
    WeaponController* wc = picker->weaponController.get();
    ASSERT_NE(wc, nullptr);
    int slot = static_cast<int>(w->equipSlots);
    ASSERT_TRUE(slot >= 0 && slot <= 2);
    ASSERT_NE(wc->object().parent(), nullptr);
    EXPECT_EQ(wc->object().parent()->name, slotPart[slot]);
    EXPECT_EQ(wc->id, w->id);
    EXPECT_EQ(wc->DamageWeapon, w->damage);
    EXPECT_EQ(wc->numberFireAccept, w->timesToCD);
    EXPECT_TRUE(wc->checkPlayer && wc->checkUse);
    EXPECT_EQ(wc->object().tag, tags::kWeapon);
    EXPECT_EQ(fighter->getComponentsInChildren<WeaponController>().size(), 1u);
    if (w->checkTwoHands) {
      ASSERT_TRUE(wc->rightHands);
      EXPECT_EQ(wc->rightHands->object().parent()->name, "LowerArm_R");
    }

    Object* floor = arena.create("Floor");
    floor->tag = tags::kGround;
    floor->layer = 16;
    floor->setPosition({0, -0.5f});
    floor->addComponent<RigidBody>()->setBodyType(RigidBody::BodyType::Static);
    floor->addComponent<BoxCollider>()->size = {40, 1};
    picker->setThrow();
    Log::setEcho(false);
    for (int f = 0; f < 150; ++f) arena.frame(1 / 60.f);
    Log::setEcho(true);
    std::vector<WeaponController*> loose;
    for (WeaponController* c : arena.findObjectsOfType<WeaponController>())
      if (c->object().tag == tags::kUnweapon) loose.push_back(c);
    ASSERT_EQ(loose.size(), 1u) << "the thrown copy";
    WeaponController& pickup = *loose[0];
    EXPECT_EQ(pickup.id, w->id);
    EXPECT_EQ(pickup.object().layer, layers::kPickup) << "it never landed";
    EXPECT_GT(pickup.object().position().y, -0.1f) << "it sank into the floor";
    ASSERT_TRUE(pickup.VFXOnGround);
    EXPECT_TRUE(pickup.VFXOnGround->activeSelf());
    EXPECT_EQ(fighter->getComponentsInChildren<WeaponController>().size(), 0u);
  }
}

// The game scene's catalogue is what pickers, enemy armers and drops search by id: a
// weapon missing from it can be bought but never held.
TEST(WeaponCatalogueScene, GameSceneCatalogueHoldsEveryWeaponInIdOrder) {
  Log::setEcho(false);
  Scene scene;
  // The scene's save owners read the data folder as they come alive: a fresh one, never the
  // player's own.
  support::DataFolder data("hb-catalogue");
  ASSERT_TRUE(data.use(scene.sharedServices()));
  AssetRegistry assets;
  SceneLoader l(&scene, assets);
  nameTheLayers(l);
  l.addAssetDir(kData + "/assets");
  l.addSceneFile(kData + "/scenes/game.json");
  LoadResult r = l.run();
  Log::setEcho(true);
  ASSERT_TRUE(r.ok()) << r.text();
  auto* manager = scene.findObjectOfType<WeaponManager>();
  ASSERT_NE(manager, nullptr);
  std::vector<Weapon*> expected = assets.all<Weapon>();
  std::sort(expected.begin(), expected.end(), [](Weapon* a, Weapon* b) { return a->id < b->id; });
  EXPECT_EQ(manager->weaponItem, expected);
}

}  // namespace
}  // namespace hb
