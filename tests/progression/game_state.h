/*
 * Loads the item assets, wires a tree of components to them and to one another, and hands that
 * tree to a scene which tests then advance by hand. The constructor does all the set-up, and a
 * caller's hook can change values just before the scene adopts the tree. Raw pointers to the parts
 * stay in the struct for tests to read, while the tree itself belongs to the scene. Item lookups
 * by id go to the same registry the components were filled from.
 */
#pragma once
// A small game scene holding the six save-file owners and the loader, built from the real item
// assets in data/assets. Destroying one and building another is a restart of the game: the
// assets come back with their designer values, and only the files carry progress across.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/PrefsSystem.h"
#include "frontend/SettingControllerUI.h"
#include "matches/Phase.h"
#include "matches/StarController.h"
#include "progression/Cotsume.h"
#include "progression/CotsumeController.h"
#include "progression/LoadData.h"
#include "progression/Power.h"
#include "progression/PowerUI.h"
#include "progression/Quest.h"
#include "progression/QuestControllerUI.h"
#include "progression/SkinUI.h"
#include "progression/Weapon.h"
#include "progression/WeaponStoreUI.h"
#include "progression/level.h"

namespace hb::testing {

struct GameState {
  // Declared before the scene, so it is destroyed after it: the components keep raw pointers to
  // these assets.
  AssetRegistry assets;
  Scene scene;
  WeaponStoreUI* weapons = nullptr;
  SkinUI* skins = nullptr;
  PowerUI* powers = nullptr;
  QuestControllerUI* quests = nullptr;
  SettingControllerUI* settings = nullptr;
  StarController* stars = nullptr;
  CotsumeController* player = nullptr;
  LoadData* loader = nullptr;
  std::vector<Phase*> levels;

  /// `beforeStart` runs on the loose tree, before anything is created (to set scene values).
  explicit GameState(std::shared_ptr<Services> services, int levelCount = 10,
                     const std::function<void(GameState&)>& beforeStart = nullptr)
      : scene(std::move(services)) {
    // A failed load is reported with EXPECT, since the ASSERT macros cannot be used in a
    // constructor; building goes on with whatever was loaded.
    LoadResult r = assets.loadDir(std::string(HB_SOURCE_DIR) + "/data/assets");
    EXPECT_TRUE(r.ok()) << r.text();
    scene.addSystem(std::make_unique<PrefsSystem>());

    auto root = std::make_unique<Object>("Game");
    auto* store = root->addChild(std::make_unique<Object>("Store"));
    weapons = store->addComponent<WeaponStoreUI>();
    weapons->weapon = assets.all<Weapon>();
    weapons->level = assets.get<level>("player");
    skins = store->addComponent<SkinUI>();
    skins->cotsume = assets.all<Cotsume>();
    powers = store->addComponent<PowerUI>();
    powers->power = assets.all<Power>();
    quests = root->addChild(std::make_unique<Object>("Quests"))->addComponent<QuestControllerUI>();
    quests->quest = assets.all<Quest>();
    settings =
        root->addChild(std::make_unique<Object>("Settings"))->addComponent<SettingControllerUI>();

    auto* grid = root->addChild(std::make_unique<Object>("Levels"));
    stars = grid->addComponent<StarController>();
    stars->AllWeapon = weapons;
    // Levels are named from 1 but indexed from 0: levels[0] is "Level1". Each starts with 0 in the
    // star list.
    for (int i = 0; i < levelCount; ++i) {
      auto* button = grid->addChild(std::make_unique<Object>("Level" + std::to_string(i + 1)));
      Phase* p = button->addComponent<Phase>();
      levels.push_back(p);
      stars->Phase.push_back({p, 0});
    }

    auto* fighter = root->addChild(std::make_unique<Object>("Player"));
    player = fighter->addComponent<CotsumeController>();
    skins->controller = player;

    loader = root->addComponent<LoadData>();
    loader->starController = stars;
    loader->skinUI = skins;
    loader->weaponStoreUI = weapons;
    loader->settingControllerUI = settings;
    loader->questControllerUI = quests;
    loader->powerUI = powers;

    // Last chance to edit the tree through this struct, because the next line gives root away.
    if (beforeStart) beforeStart(*this);
    scene.adopt(std::move(root));
  }

  // Steps the scene at a fixed 1/60 s, so frames(30) is half a second of game time whatever the
  // real clock says.
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.frame(1.0f / 60);
  }

  Weapon* weapon(std::string_view id) const { return assets.get<Weapon>(id); }
  // The number becomes the id without padding, so 7 looks up "7", unlike weapon ids such as "01".
  Cotsume* cotsume(int id) const { return assets.get<Cotsume>(std::to_string(id)); }
  Power* power(std::string_view id) const { return assets.get<Power>(id); }
  Quest* quest(std::string_view id) const { return assets.get<Quest>(id); }
};

}  // namespace hb::testing
