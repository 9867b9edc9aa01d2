/*
 * Builds a whole battle in memory for the level tests, which then drive it by stepping frames,
 * sending messages to the level object and setting health directly. SetUp makes the damage system
 * first, because the HUD and the level are both linked to it, and fills the catalogues and the
 * enemy template before the level takes them. The random seed is fixed, so draws repeat from run
 * to run. Tests adjust the level's public fields before the first frame, which is when the match
 * starts.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "fighters/AI.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "matches/BattleUI.h"
#include "matches/Local.h"
#include "matches/SystemDamage.h"
#include "progression/ControllerSystemSkins.h"
#include "progression/Cotsume.h"
#include "progression/CotsumeControllerEnemy.h"
#include "progression/Quest.h"
#include "progression/Weapon.h"
#include "weapons/CreateWeaponE.h"
#include "weapons/WeaponManager.h"

// A battle scene built in code: the damage system, the HUD's popup faces, a weapon and a
// costume catalogue, an enemy template, and a level with two spawn points and the player.
class LevelFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  void SetUp() override {
    hb::Log::setEcho(false);
    scene.random().seed(7);
    sys = scene.create("SystemDamage")->addComponent<hb::SystemDamage>();
    sys->quest = &wonLevels;
    buildHud();
    buildCatalogues();
    buildEnemyTemplate();

    levelObj = scene.create("Level");
    level = levelObj->addComponent<hb::Local>();
    level->system = sys;
    level->battleUI = ui;
    level->quest = &kills;
    level->questHead = &heads;
    level->weaponManager = weapons;
    level->controllerSkin = skins;
    level->prefabEnemys = enemyTemplate;
    // One costume and one weapon are listed, so a spawned enemy's draw is certain: costume 3 and
    // weapon "01". Tests that need a choice replace these lists.
    level->skinsE = {3};
    level->weaponsE = {"01"};
    for (float x : {-6.0f, 6.0f}) {
      hb::Object* p = scene.create("Spawn", levelObj);
      p->setPosition({x, 0});
      level->LocalEnemys.emplace_back(p);
    }
    hb::Object* played = scene.create("Played", levelObj);
    level->played = played;
    placePlayer();
  }

  // Needs level->played to be set, since the fighter goes beneath it. A second call adds another
  // fighter and moves only the fixture's player pointer: the earlier fighter stays in the scene,
  // and the caller must set level->playerManager itself.
  hb::PlayerManager* placePlayer() {
    hb::Object* p = scene.create("Player", level->played.get());
    p->tag = "player";
    p->addComponent<hb::RigidBody>()->gravityScale = 0;
    player = p->addComponent<hb::PlayerManager>();
    return player;
  }

  hb::Text* text(const char* name, hb::Object* parent) {
    return scene.create(name, parent)->addComponent<hb::Text>();
  }

  void buildHud() {
    hb::Object* hud = scene.create("BattleUI");
    ui = hud->addComponent<hb::BattleUI>();
    hb::Object* popUp = scene.create("popUp", hud);
    ui->popUp = popUp;
    ui->win = scene.create("win", popUp);
    ui->lose = scene.create("lose", popUp);
    ui->Rivival = scene.create("Rivival", popUp);
    ui->VKill = text("VKill", ui->win.get());
    ui->VHeadshots = text("VHeadshots", ui->win.get());
    ui->VCombo = text("VCombo", ui->win.get());
    ui->VCoins = text("VCoins", ui->win.get());
    ui->LKill = text("LKill", ui->lose.get());
    ui->LHeadshots = text("LHeadshots", ui->lose.get());
    ui->LCombo = text("LCombo", ui->lose.get());
    ui->LCoins = text("LCoins", ui->lose.get());
    ui->starV1 = scene.create("starV1", ui->win.get());
    ui->starV2 = scene.create("starV2", ui->win.get());
    ui->starV3 = scene.create("starV3", ui->win.get());
    ui->system = sys;
    sys->battleUI = ui;
  }

  // The managers list plain pointers, while weaponAssets and skinAssets own the objects. Each
  // pointer is taken before the move, which empties the local unique_ptr but leaves the object at
  // its address.
  void buildCatalogues() {
    weapons = scene.create("WeaponManager")->addComponent<hb::WeaponManager>();
    for (const char* id : {"01", "02", "03"}) {
      auto w = std::make_unique<hb::Weapon>();
      w->id = id;
      weapons->weaponItem.push_back(w.get());
      weaponAssets.push_back(std::move(w));
    }
    skins = scene.create("Skins")->addComponent<hb::ControllerSystemSkins>();
    for (int id : {3, 5, 7}) {
      auto c = std::make_unique<hb::Cotsume>();
      c->id = id;
      skins->cotsume.push_back(c.get());
      skinAssets.push_back(std::move(c));
    }
  }

  void buildEnemyTemplate() {
    auto e = std::make_unique<hb::Object>("Enemy");
    e->tag = "enemy";
    e->addComponent<hb::RigidBody>()->gravityScale = 0;
    e->addComponent<hb::EnemyManager>();
    e->addComponent<hb::AI>();
    // Neither 99 nor "template" is in the catalogues, so a test can tell values the level assigned
    // from those left over from the template.
    e->addComponent<hb::CotsumeControllerEnemy>()->id = 99;
    e->addComponent<hb::CreateWeaponE>()->idItem = "template";
    enemyTemplate = scene.addTemplate("Enemy", std::move(e));
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(kFrame);
  }
  void runSeconds(float s) { frame(static_cast<int>(s / kFrame + 0.5f)); }

  // Searches the level's subtree afresh on each call. Enemies are destroyed after they die, so
  // fetch the list again after running frames instead of keeping its pointers.
  std::vector<hb::EnemyManager*> enemies() const {
    return levelObj->getComponentsInChildren<hb::EnemyManager>();
  }

  /// An enemy killed by scripted hits: its kill report reaches the level.
  void kill(hb::EnemyManager* e) {
    // With the health already at zero, a one-point hit is enough whatever health the level gave
    // the enemy.
    e->HP = 0;
    e->object().sendMessage("Damage", 1.0f);
  }

  // Declared before the scene, so it is destroyed after it and still captures what the scene logs
  // while going away.
  hb::Log::Capture log;
  hb::Scene scene;
  hb::Quest wonLevels, kills, heads;
  std::vector<std::unique_ptr<hb::Weapon>> weaponAssets;
  std::vector<std::unique_ptr<hb::Cotsume>> skinAssets;
  hb::SystemDamage* sys = nullptr;
  hb::BattleUI* ui = nullptr;
  hb::WeaponManager* weapons = nullptr;
  hb::ControllerSystemSkins* skins = nullptr;
  hb::Object* enemyTemplate = nullptr;
  hb::Object* levelObj = nullptr;
  hb::Local* level = nullptr;
  hb::PlayerManager* player = nullptr;
};
