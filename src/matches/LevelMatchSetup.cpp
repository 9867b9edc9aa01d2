/*
 * Starts a level by its number and reports the state of the match as one value. A number is first
 * looked up as a button of the grid, through the star keeper; a button found there starts the
 * level itself, otherwise the level and the player fighter are instantiated from named scene
 * templates. levelExists makes the same choice, so its answer fits what startLevelMatch will try.
 * The summary only reads, and fills in defaults where it finds no match, player or log.
 */
#include "matches/LevelMatchSetup.h"

#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "fighters/SkillTally.h"
#include "matches/BattleUI.h"
#include "matches/Local.h"
#include "matches/MatchLog.h"
#include "matches/Phase.h"
#include "matches/StarController.h"
#include "matches/SystemDamage.h"
#include "weapons/CreateWeaponE.h"
#include "weapons/PickWeapon.h"
#include "weapons/WeaponController.h"

namespace hb {

// Pads to at least two digits: 7 gives "Level_07", 120 gives "Level_120".
std::string levelTemplateName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Level_%02d", number);
  return name;
}

namespace {
constexpr const char* kPlayerTemplate = "PlayerFighter";

// The grid's star keeper, shown or not.
StarController* starKeeper(const Scene& scene) {
  for (Component* c : scene.components())
    if (auto* k = dynamic_cast<StarController*>(c)) return k;
  return nullptr;
}

Phase* levelButton(const Scene& scene, int number) {
  StarController* keeper = starKeeper(scene);
  // Levels count from 1, the keeper's list from 0. A missing keeper or a number outside the list
  // gives null, which sends the callers to the templates.
  if (!keeper || number < 1 || number > static_cast<int>(keeper->Phase.size())) return nullptr;
  return keeper->Phase[number - 1].phase.get();
}
}  // namespace

bool levelExists(const Scene& scene, int number) {
  Phase* button = levelButton(scene, number);
  // Once a button exists it alone decides; the templates are not asked, just as startLevelMatch
  // does not try them after a button has failed.
  if (button) return button->wave && button->Played;
  return scene.findTemplate(levelTemplateName(number)) && scene.findTemplate(kPlayerTemplate);
}

int levelNumberOf(const Local& match) {
  // 0 means the number is unknown, because the match has no button or the button no keeper; the
  // summary then reports the number passed to it.
  Phase* button = match.Phase.get();
  StarController* keeper = button ? button->keeper() : nullptr;
  return keeper ? keeper->levelNumber(button) : 0;
}

Local* startLevelMatch(Scene& scene, int number, std::string* error) {
  auto fail = [&](std::string why) -> Local* {
    if (error) *error = std::move(why);
    return nullptr;
  };
  Phase* button = levelButton(scene, number);
  // A new match never shows the last one's popup: the verdict flags are cleared first, as the
  // popup's own controls do when they leave or restart a match.
  if (SystemDamage* sys = SystemDamage::instance.get()) sys->hidePopUp();
  if (BattleUI* ui = scene.findObjectOfType<BattleUI>()) {
    ui->hidePopUp();
    ui->ressetAnim();
  }
  if (button) {
    Local* local = button->startLevel();
    if (!local) return fail("level " + std::to_string(number) + " could not start (see the log)");
    return local;
  }

  Object* wave = scene.findTemplate(levelTemplateName(number));
  Object* played = scene.findTemplate(kPlayerTemplate);
  // Both templates are checked before anything is instantiated, so a missing one leaves no
  // half-built match in the scene.
  if (!wave)
    return fail("there is no level " + std::to_string(number) + " (no template " +
                levelTemplateName(number) + ")");
  if (!played) return fail(std::string("there is no player fighter template ") + kPlayerTemplate);

  Object* level = scene.instantiate(*wave);
  level->setActive(true);
  Local* local = level->getComponent<Local>();
  if (!local) {
    // The copy is already in the scene, so it is removed before the failure is reported.
    scene.destroyImmediate(level);
    return fail("the template " + wave->name + " has no Local");
  }

  // The match's `played` object marks where the player enters; without one the level's own
  // position serves.
  Object* spawn = local->played ? local->played.get() : level;
  Object* player = scene.instantiate(*played, Placement::at(spawn->position(), 0, spawn));
  player->setActive(true);
  return local;
}

Value levelMatchSummary(const Scene& scene, int number) {
  Value v = Value::object();
  v.set("frames", static_cast<double>(scene.time().frameCount()));
  Local* local = scene.findObjectOfType<Local>();
  v.set("mode", local ? "level" : "none");
  int playing = local ? levelNumberOf(*local) : 0;
  v.set("level", playing > 0 ? playing : number);
  v.set("kills", local ? local->sumKills : 0.0f);
  v.set("hits", local ? local->sumHits : 0.0f);
  v.set("headHits", local ? local->sumHitHeads : 0.0f);
  v.set("combo", local ? local->combo : 0.0f);
  v.set("coins", local ? local->sumCoin : 0.0f);
  v.set("stars", local ? local->sumStar : 0);
  // Over the whole run, not only the running match.
  const SkillTally* skills = SkillTally::find(scene);
  v.set("skillShots", skills ? skills->skillShots : 0);
  v.set("skillHits", skills ? skills->skillHits : 0);

  // A player who died and whose fighter is gone has no health left; its maximum is the
  // template's.
  PlayerManager* player = local ? local->playerManager.get() : nullptr;
  // Without a match, or when the match has no player set, a fighter found elsewhere in the scene
  // is reported instead.
  if (!player) player = scene.findObjectOfType<PlayerManager>();
  float maxHP = 0;
  if (player) {
    maxHP = player->maxHP;
  } else if (Object* t = scene.findTemplate(kPlayerTemplate)) {
    if (auto* pm = t->getComponent<PlayerManager>()) maxHP = pm->maxHP;
  }
  v.set("playerHP", player ? player->HP : 0.0f);
  v.set("playerMaxHP", maxHP);

  // What the fighters hold: the id of the player's weapon ("" when empty-handed) and one id
  // per enemy in the arena, in arena order ("" for an unarmed one).
  PickWeapon* picker = player ? player->object().getComponent<PickWeapon>() : nullptr;
  v.set("playerWeapon",
        picker && picker->weaponController ? picker->weaponController->id : std::string());
  Value enemyWeapons = Value::array();
  if (local) {
    for (EnemyManager* e : local->object().getComponentsInChildren<EnemyManager>()) {
      CreateWeaponE* armer = e->object().getComponent<CreateWeaponE>();
      enemyWeapons.push(armer && armer->weaponController ? armer->weaponController->id
                                                         : std::string());
    }
  }
  v.set("enemyWeapons", std::move(enemyWeapons));

  // Also the answer when there is no match and no defeat flag is set; "mode" tells the two cases
  // apart.
  std::string result = "running";
  SystemDamage* sys = SystemDamage::instance.get();
  // Victory is tested first, so a cleared level stays a victory even if a defeat flag is set as
  // well. Defeat needs no match in the scene, only the flags.
  if (local && local->checkEnemy)
    result = "victory";
  else if (sys && (sys->trueDeath || sys->loser))
    result = "defeat";
  v.set("result", result);
  v.set("liveObjects", static_cast<double>(scene.liveObjectCount()));
  const MatchLog* log = scene.findObjectOfType<MatchLog>();
  v.set("levels", log ? log->toValue() : Value::array());
  return v;
}

}  // namespace hb
