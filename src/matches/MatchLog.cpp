/*
 * Watches the running level match and writes one entry when its result appears. Each update first
 * notices a change of match and takes new starting values, then waits for a victory or the defeat
 * face. After that a victory's entry keeps following the match, while a defeat's stays as written.
 * Spent powers are the difference between two counts of the store.
 */
#include "matches/MatchLog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "matches/BattleUI.h"
#include "matches/Local.h"
#include "matches/Phase.h"
#include "matches/StarController.h"
#include "matches/SystemDamage.h"
#include "fighters/PlayerManager.h"
#include "progression/Power.h"
#include "progression/PowerUI.h"
#include "weapons/PickWeapon.h"
#include "weapons/WeaponController.h"

namespace hb {

HB_REGISTER(MatchLog)

void MatchLog::describe(Describe<MatchLog>& d) {
  d.field("sinceLast", &MatchLog::sinceLast);
}

namespace {
// Every power the player owns, counted over the power store's assets.
int powersOwned(const Scene& scene) {
  int n = 0;
  for (Component* c : scene.components())
    if (auto* store = dynamic_cast<PowerUI*>(c)) {
      // Empty entries and negative amounts add nothing.
      for (const Power* p : store->power)
        if (p) n += std::max(0, p->amount);
      // Only the first store found is counted, so a second one cannot double the total.
      break;
    }
  return n;
}

// The weapon the player's fighter holds; false while it has none yet.
bool heldWeapon(const Local& match, std::string& id) {
  PlayerManager* player = match.playerManager.get();
  PickWeapon* picker = player ? player->object().getComponent<PickWeapon>() : nullptr;
  if (!picker) return false;
  id = picker->weaponController ? picker->weaponController->id : std::string();
  // A fighter still without a weapon gives false, so onUpdate asks again each frame.
  return picker->weaponController != nullptr;
}

bool defeatShown(const BattleUI* ui) {
  return ui && ui->popUp && ui->popUp->activeInHierarchy() && ui->lose && ui->lose->activeSelf();
}
}  // namespace

void MatchLog::onUpdate() {
  sinceLast += time().delta();
  Local* running = scene().findObjectOfType<Local>();
  // This also catches a match that has gone, which clears the state for the next one.
  if (running != match_.get()) {
    match_ = running;
    startedAt_ = time().time();
    logged_ = false;
    armed_ = false;
    weapon_.clear();
    powersAtStart_ = powersOwned(scene());
  }
  if (!running) return;
  // Once a weapon is seen it is kept, so a later change of weapon does not alter the entry.
  if (!armed_) armed_ = heldWeapon(*running, weapon_);
  // The match counts its stars in its own frame after the clear, and may still raise them
  // (a heal after the clear): a victory's entry follows the match while it runs.
  bool won = running->checkEnemy && running->sumStar > 0;
  if (logged_) {
    // The last entry belongs to this match, because logged_ is set only after it has been added.
    if (won && entries.back().result == "victory") {
      entries.back().powersUsed = std::max(0, powersAtStart_ - powersOwned(scene()));
      entries.back().stars = running->sumStar;
      entries.back().coins = static_cast<int>(running->sumCoin);
    }
    return;
  }
  SystemDamage* sys = SystemDamage::instance.get();
  const BattleUI* ui =
      running->battleUI ? running->battleUI.get() : (sys ? sys->battleUI.get() : nullptr);
  if (!won && !defeatShown(ui)) return;

  Entry e;
  if (Phase* button = running->Phase.get())
    if (StarController* keeper = button->keeper()) e.level = keeper->levelNumber(button);
  e.result = won ? "victory" : "defeat";
  e.stars = running->sumStar;
  e.coins = won ? static_cast<int>(running->sumCoin) : 0;
  e.seconds = static_cast<float>(time().time() - startedAt_);
  e.weapon = weapon_;
  // A count that grew during the match gives 0, not a negative number.
  e.powersUsed = std::max(0, powersAtStart_ - powersOwned(scene()));
  entries.push_back(e);
  logged_ = true;
  sinceLast = 0;
}

Value MatchLog::toValue() const {
  Value list = Value::array();
  for (const Entry& e : entries) {
    Value v = Value::object();
    v.set("level", e.level);
    v.set("result", e.result);
    v.set("stars", e.stars);
    v.set("coins", e.coins);
    // Rounded to tenths: 83.46 becomes 835 / 10 = 83.5.
    v.set("seconds", std::round(static_cast<double>(e.seconds) * 10) / 10);
    v.set("weapon", e.weapon);
    v.set("powersUsed", e.powersUsed);
    list.push(std::move(v));
  }
  return list;
}

}  // namespace hb
