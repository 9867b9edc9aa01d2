/*
 * Runs a campaign level from the first enemy to the final popup. onStart links the scene objects
 * and clears the old verdict flags, then onUpdate works through a fixed chain of steps once a
 * frame. Enemies report hits and deaths through sumHit, sumHitHead and death, which mostly raise
 * counters; the next update turns those into spawns, combos, coins and stars. Reaching the kill
 * quota starts a delayed routine that sets checkEnemy, and stars are given only after that. Once
 * the clear has been passed on, the link to the damage system is dropped, so code that uses it
 * must allow for null.
 */
#include "matches/Local.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "fighters/AI.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "matches/BattleUI.h"
#include "matches/CheckPhase.h"
#include "matches/EnemyFreeze.h"
#include "matches/HitFeedback.h"
#include "matches/Phase.h"
#include "matches/StarController.h"
#include "matches/SystemDamage.h"
#include "progression/ControllerSystemSkins.h"
#include "progression/Cotsume.h"
#include "progression/CotsumeControllerEnemy.h"
#include "progression/Package.h"
#include "progression/Quest.h"
#include "progression/Weapon.h"
#include "weapons/CreateWeaponE.h"
#include "weapons/WeaponManager.h"

namespace hb {

HB_REGISTER(Local)

void Local::describe(Describe<Local>& d) {
  d.base<LevelMatch>()
      .field("Phase", &Local::Phase)
      .field("played", &Local::played)
      .field("checkEnemy", &Local::checkEnemy)
      .field("sumEnemy", &Local::sumEnemy)
      .field("system", &Local::system)
      .field("enemyManager", &Local::enemyManager)
      .field("playerManager", &Local::playerManager)
      .field("battleUI", &Local::battleUI)
      .field("sumKills", &Local::sumKills)
      .field("sumHits", &Local::sumHits)
      .field("sumHitHeads", &Local::sumHitHeads)
      .field("sumCoin", &Local::sumCoin)
      .field("coinReward", &Local::coinReward)
      .field("combo", &Local::combo)
      .field("comboClone", &Local::comboClone)
      .field("comboTestTime", &Local::comboTestTime)
      .field("sumStar", &Local::sumStar)
      .field("Star1", &Local::Star1)
      .field("Star2", &Local::Star2)
      .field("Star3", &Local::Star3)
      .field("quest", &Local::quest)
      .field("questHead", &Local::questHead)
      .field("numberEnemysMapHave", &Local::numberEnemysMapHave)
      .field("weaponManager", &Local::weaponManager)
      .field("controllerSkin", &Local::controllerSkin)
      .field("packages", &Local::packages)
      .field("randomInPackages", &Local::randomInPackages)
      .field("LocalEnemys", &Local::LocalEnemys)
      .field("prefabEnemys", &Local::prefabEnemys)
      .field("AmoutEnemysAccepted", &Local::AmoutEnemysAccepted)
      .field("TimeToCheckEnemys", &Local::TimeToCheckEnemys)
      .field("cloneTimeCheck", &Local::cloneTimeCheck)
      .field("TimeFirstCheck", &Local::TimeFirstCheck)
      .field("HP", &Local::HP)
      .field("damagebase", &Local::damagebase)
      .field("damageskill", &Local::damageskill)
      .field("skinsE", &Local::skinsE)
      .field("weaponsE", &Local::weaponsE)
      .field("secondchange", &Local::secondchange);
  d.method("sumHit", &Local::sumHit)
      .method("sumHitHead", &Local::sumHitHead)
      .method("death", &Local::death)
      .method("FreezeEnemy", &Local::FreezeEnemy)
      .method("AutoCreateEnemy", &Local::AutoCreateEnemy)
      .method("CheckAllEnemy", &Local::CheckAllEnemy)
      .method("checEnemys", &Local::checEnemys)
      .method("SumCombo", &Local::SumCombo)
      .method("CheckHpPlayer", &Local::CheckHpPlayer)
      .method("conditionStar", &Local::conditionStar)
      .method("setValuePopUp", &Local::setValuePopUp);
  d.routine("waitToSend", &Local::waitToSend).routine("ActivelMove", &Local::ActivelMove);
}

namespace {

// Popup numbers read as plain decimals: 12, 12.5.
std::string plainNumber(float v) {
  // Whole values are printed as integers because the stream keeps six significant digits: 1234567
  // would come out as 1.23457e+06. The size limit keeps the cast within the range of long long.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15f)
    return std::to_string(static_cast<long long>(v));
  std::ostringstream s;
  s << v;
  return s.str();
}

// A popup may lack a label, in which case the value is dropped.
void setText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

// ---- start of the match --------------------------------------------------------------------

void Local::onStart() {
  // A level template cannot name the battle scene's one-instance objects; find them here.
  if (!system) system = SystemDamage::instance;
  if (!battleUI) battleUI = scene().findObjectOfType<BattleUI>();
  if (!weaponManager) weaponManager = scene().findObjectOfType<WeaponManager>();
  if (!controllerSkin) controllerSkin = scene().findObjectOfType<ControllerSystemSkins>();

  if (HitFeedback* f = HitFeedback::Instance()) f->match = this;
  // Both copies of the flag are reset, since checEnemys copies this one to the damage system each
  // frame while the link lasts.
  secondchange = false;
  if (system) {
    system->secondChange = false;
    system->loser = false;
    system->victory = false;
  }

  // The list is filled once, here. Enemies spawned later are not added to it, so code that needs
  // the present enemies searches the children again.
  enemyManager.clear();
  for (EnemyManager* e : object().getComponentsInChildren<EnemyManager>())
    enemyManager.emplace_back(e);
  playerManager = object().getComponentInChildren<PlayerManager>();

  comboTestTime = system ? system->timeCombo : 0;
  // The period must be saved before the countdown is shortened, or the short first wait would
  // become the period. With a period of 5 and a TimeFirstCheck of 1, the checks come after 1
  // second and then 5 seconds apart.
  cloneTimeCheck = TimeToCheckEnemys;
  // The first enemy comes early so that a match never opens on an empty arena.
  if (TimeFirstCheck >= 0) TimeToCheckEnemys = TimeFirstCheck;

  // One package is drawn for the whole match. If the drawn entry is null, skinCandidates gives
  // nothing and the enemies keep their template's costume.
  if (!packages.empty())
    randomInPackages = packages[scene().random().range(0, static_cast<int>(packages.size()))];
}

// ---- each frame ----------------------------------------------------------------------------

void Local::onUpdate() {
  // The countdown runs inside CheckAllEnemy, so it also stands still while the player is dead and
  // goes on from the same value after a revival.
  if (playerManager && playerManager->HP > 0) CheckAllEnemy();
  checEnemys();
  SumCombo();
  conditionStar();

  // The total is worked out afresh each frame, never added to. With 5 kills, a best combo of 4, 2
  // head hits and a reward of 10 it is 10 + 4 + 10 + 10 = 34. SumCombo runs earlier so that a
  // combo closed in this frame already counts.
  sumCoin = 2 * sumKills + combo + 5 * sumHitHeads + coinReward;
  if (battleUI) battleUI->sumCoins = sumCoin;

  sumStar = Star1 + Star2 + Star3;
  // The stored result only goes up: with 2 stars stored, a replay worth 1 saves nothing. The test
  // also keeps the saving to frames in which the result improves.
  if (Phase && Phase->IsStar < sumStar) {
    Phase->IsStar = sumStar;
    Phase->Save();
    Phase->Save2();
  }

  // This comes after the coins and stars so that the popup shows the totals of the same frame.
  setValuePopUp();

  // Unlike IsStar, this takes the current match's stars even when they are fewer than the stored
  // ones.
  if (Phase) Phase->IsStarClone = sumStar;
}

void Local::CheckAllEnemy() {
  TimeToCheckEnemys -= time().delta();
  if (TimeToCheckEnemys > 0) return;
  // Dead enemies whose objects still exist count as present.
  int present = static_cast<int>(object().getComponentsInChildren<EnemyManager>().size());
  // The first test keeps kills and present enemies within the quota, the second limits the crowd.
  // With a quota of 5 and 2 accepted, 3 kills and 1 present give a spawn (4 < 5, 1 < 2), while 4
  // kills and 1 present do not. A dead enemy that still exists counts in both numbers, which can
  // put a spawn off to a later check.
  if (sumKills + present < numberEnemysMapHave && present < AmoutEnemysAccepted) AutoCreateEnemy();
  // The wait starts again whether or not an enemy was created, so a check adds one enemy at most.
  TimeToCheckEnemys = cloneTimeCheck;
}

void Local::AutoCreateEnemy() {
  if (LocalEnemys.empty() || !prefabEnemys) {
    Log::error("level '" + object().name + "' has no enemy template or no enemy spawn point");
    return;
  }
  const Ref<Object>& point =
      LocalEnemys[scene().random().range(0, static_cast<int>(LocalEnemys.size()))];
  // The landing spot is chosen before the enemy exists, so the newcomer cannot block its own
  // place. An empty spawn point entry falls back to the match object's position.
  Vec2 at = arrivalBeside(point ? point->position() : object().position());
  // Enemies have to be under the match object, because the spawn check and arrivalBeside look for
  // them among its children.
  Object* enemy = scene().instantiate(*prefabEnemys, Placement::at(at, 0, &object()));
  enemy->setActive(true);

  // Each component is optional: a template without one skips that part of the setup.
  if (AI* ai = enemy->getComponent<AI>()) {
    ai->force = static_cast<float>(scene().random().range(40, 65));
    ai->timeSkill = 5;
  }
  if (auto* skin = enemy->getComponent<CotsumeControllerEnemy>()) {
    // A level whose lists name no costume leaves the template's costume on its enemies.
    if (!skinCandidates().empty()) skin->id = RandomSkin();
    // Health is set even when the costume is left as the template has it.
    skin->HP = static_cast<float>(HP);
  }
  if (auto* armer = enemy->getComponent<CreateWeaponE>()) {
    // An empty id makes the armer use its template's weapon record.
    if (!weaponCandidates().empty()) armer->idItem = RandomWeapon();
    // Zero means no override, so the weapon's own damage values stay in force.
    if (damagebase != 0) armer->damageWeaponBase = damagebase;
    if (damageskill != 0) armer->damageWeaponSkill = damageskill;
  }
}

Vec2 Local::arrivalBeside(Vec2 at) const {
  // The room a standing fighter takes across and up, world units.
  constexpr float kRoomX = 1.5f, kRoomY = 3;
  std::vector<Vec2> standing;
  // A fighter's place is that of its "Chest" child, or of the fighter object itself when it has no
  // such child.
  auto chest = [](const Object& fighter) {
    const Object* c = fighter.find("Chest");
    return (c ? c : &fighter)->position();
  };
  for (EnemyManager* e : object().getComponentsInChildren<EnemyManager>())
    standing.push_back(chest(e->object()));
  if (playerManager) standing.push_back(chest(playerManager->object()));
  // A spot is taken only when a fighter is too near on both axes. With a fighter at (0, 0), the
  // spot (1, 2) is taken (1 < 1.5 and 2 < 3), while (2, 0) is free because the fighter is far
  // enough away sideways.
  auto free = [&](Vec2 spot) {
    for (Vec2 p : standing)
      if (std::fabs(p.x - spot.x) < kRoomX && std::fabs(p.y - spot.y) < kRoomY) return false;
    return true;
  };
  if (free(at)) return at;
  // The nearest spawn point nobody stands on.
  const Object* best = nullptr;
  // This value is read only after a best point has been found, so its starting zero never wins a
  // comparison.
  float bestD = 0;
  for (const Ref<Object>& p : LocalEnemys) {
    if (!p || !free(p->position())) continue;
    float d = (p->position() - at).length();
    // The strict comparison lets the point listed first win when two are equally near.
    if (!best || d < bestD) {
      best = p.get();
      bestD = d;
    }
  }
  return best ? best->position() : at;
}

std::vector<Cotsume*> Local::skinCandidates() const {
  std::vector<Cotsume*> out;
  // Packages take precedence over skinsE: once the level lists any, skinsE is ignored, even if the
  // drawn package holds no costume.
  if (!packages.empty()) {
    if (randomInPackages)
      for (Cotsume* c : randomInPackages->cotsume)
        if (c) out.push_back(c);
    return out;
  }
  if (!controllerSkin) return out;
  for (Cotsume* c : controllerSkin->cotsume) {
    if (!c) continue;
    // The inner loop runs on after a match so that repeated ids add weight. A skinsE of 3, 3, 7
    // gives costume 3 two entries out of three, provided the catalogue holds each id once.
    for (int id : skinsE)
      if (id == c->id) out.push_back(c);
  }
  return out;
}

std::vector<Weapon*> Local::weaponCandidates() const {
  std::vector<Weapon*> out;
  if (!weaponManager) return out;
  // Ids that are not in the catalogue are passed over without a message; RandomWeapon logs an
  // error only when nothing at all matches.
  for (Weapon* w : weaponManager->weaponItem) {
    if (!w) continue;
    for (const std::string& id : weaponsE)
      if (id == w->id) out.push_back(w);
  }
  return out;
}

int Local::RandomSkin() {
  std::vector<Cotsume*> c = skinCandidates();
  // AutoCreateEnemy tests the candidates before it calls this, so the error concerns callers that
  // do not.
  if (c.empty()) {
    Log::error("level '" + object().name + "': skinsE and packages name no costume");
    return 0;
  }
  return c[scene().random().range(0, static_cast<int>(c.size()))]->id;
}

std::string Local::RandomWeapon() {
  std::vector<Weapon*> c = weaponCandidates();
  if (c.empty()) {
    Log::error("level '" + object().name + "': weaponsE names no weapon");
    return "";
  }
  return c[scene().random().range(0, static_cast<int>(c.size()))]->id;
}

void Local::checEnemys() {
  // This holds on every frame from the quota until the link is dropped, so several waits can
  // overlap. The first to end sets checkEnemy and the others only set it again. Without a damage
  // system no wait is started here.
  if (sumKills >= numberEnemysMapHave && system) startRoutine(waitToSend());
  if (system) {
    // The flag has to be handed over before the link is dropped below, or the damage system would
    // not learn of the clear.
    system->trueDeathAllEnemy = checkEnemy;
    system->secondChange = secondchange;
  }
  // From here on the match writes nothing more to the damage system, which keeps its victory
  // flag until hidePopUp() or the next level match's first frame.
  if (system && checkEnemy) system = nullptr;
}

Routine Local::waitToSend() {
  co_await seconds(system ? system->timeDelayWin : 1.0f);
  checkEnemy = true;
}

void Local::SumCombo() {
  comboTestTime -= time().delta();
  bool close;
  if (sumKills >= static_cast<float>(enemyManager.size())) {
    comboTestTime = -1;
    close = true;
  } else {
    close = comboTestTime <= 0;
  }
  // While the window stays expired this repeats each frame without effect, since a count of 0
  // cannot beat the best. A best of 4 and a closing count of 6 give 6; a later run of 3 leaves it
  // at 6.
  if (close) {
    combo = std::max(combo, comboClone);
    comboClone = 0;
  }
}

void Local::conditionStar() {
  // The first star stands for the clear itself; the other two depend on the health left.
  if (!checkEnemy) return;
  Star1 = 1;
  CheckHpPlayer();
}

void Local::CheckHpPlayer() {
  // The method is also registered by name, so it checks the quota itself instead of relying on
  // conditionStar.
  if (sumKills < numberEnemysMapHave || !playerManager) return;
  // With a maximum of 200, the second star needs 100 health and the third 140. A player at 120
  // therefore ends with two stars in total.
  float hp = playerManager->HP, maxHp = playerManager->maxHP;
  // Stars are only ever set: the result is the best reached in the frames after the clear.
  if (hp >= maxHp * 50 / 100) Star2 = 1;
  if (hp >= maxHp * 70 / 100) Star3 = 1;
}

void Local::setValuePopUp() {
  if (!battleUI) return;
  BattleUI& ui = *battleUI;
  setText(ui.VKill, plainNumber(sumKills));
  setText(ui.VHeadshots, plainNumber(sumHitHeads));
  setText(ui.VCombo, plainNumber(combo));
  setText(ui.VCoins, plainNumber(sumCoin));

  auto show = [](const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
  };
  // With no stars yet, the three pictures are left as they are; otherwise just the one for the
  // total is shown.
  if (sumStar >= 1 && sumStar <= 3) {
    show(ui.starV1, sumStar == 1);
    show(ui.starV2, sumStar == 2);
    show(ui.starV3, sumStar == 3);
  }

  setText(ui.LKill, plainNumber(sumKills));
  setText(ui.LHeadshots, plainNumber(sumHitHeads));
  setText(ui.LCombo, plainNumber(combo));
  // The counts match those above, but the coins read 0 until the level is cleared.
  setText(ui.LCoins, checkEnemy ? plainNumber(sumCoin) : std::string("0"));
}

// ---- messages from the enemies -------------------------------------------------------------

void Local::sumHit() {
  sumHits += 1;
  // After the clear the damage system link is gone and the combo is left alone.
  if (!system) return;
  // Every hit restarts the full window. The test below looks at the fresh value, so a negative
  // timeCombo turns combo counting off while 0 still counts the hit.
  comboTestTime = system->timeCombo;
  if (comboTestTime >= 0) comboClone += 1;
}

void Local::sumHitHead() {
  sumHitHeads += 1;
  if (questHead) questHead->addProgress();
}

void Local::death() {
  sumKills += 1;
  // Equality, not "at least", makes the last-kill effect fire once, on the kill that reaches the
  // quota.
  if (static_cast<int>(sumKills) == numberEnemysMapHave)
    if (HitFeedback* f = HitFeedback::Instance()) f->LastKill();
  if (quest) quest->addProgress();
}

// ---- freeze power --------------------------------------------------------------------------

void Local::restartWave() {
  // A level placed without a button has nothing to reload, and the call does nothing.
  if (Phase) Phase->ReloadWave();
}

void Local::revivePlayer() {
  if (Phase) Phase->RivivalPlayer();
}

// Finds the following level on the grid, checks that it is open and swaps the matches. The class
// is written ::hb::Phase because the member Phase hides its name in here.
bool Local::playNextLevel(const std::function<void()>& leaving) {
  ::hb::Phase* current = Phase.get();
  StarController* keeper = current ? current->keeper() : nullptr;
  // Level numbers start at 1 and list positions at 0, so the number of this level is also the
  // position of the next one: level 3 sits at 2, and position 3 holds level 4. The range test
  // below rules out an unlisted level (0) and the last one.
  int number = keeper ? keeper->levelNumber(current) : 0;
  ::hb::Phase* next = number > 0 && number < static_cast<int>(keeper->Phase.size())
                          ? keeper->Phase[number].phase.get()
                          : nullptr;
  bool open = next != nullptr;
  if (next && next->checkPhase) {
    // The lock state is refreshed before it is read. A level without a checkPhase counts as open.
    next->checkPhase->checkLockWave();
    open = next->checkPhase->activeUnlock;
  }
  // A refusal returns before leaving() is called, so the running match carries on.
  if (!open) return false;
  leaving();
  // Switched off at once, then destroyed at the end of the frame: nothing finds the old match
  // in what is left of the frame (the next one starts in it).
  object().setActive(false);
  scene().destroy(&object());
  next->ActionWave();
  // The grid follows, so that going back to it shows the tier of the level being played.
  for (int tier = 0; tier < 5; ++tier)
    if (Object* page = keeper->page(tier); page && next->object().isDescendantOf(page))
      keeper->showTier(tier);
  return true;
}

void Local::FreezeEnemy() {
  // Each hold is followed by one release, made by the routine started here after the shared freeze
  // time.
  EnemyFreeze::hold(object());
  startRoutine(ActivelMove());
}

Routine Local::ActivelMove() {
  co_await seconds(EnemyFreeze::kSeconds);
  EnemyFreeze::release(object());
}

}  // namespace hb
