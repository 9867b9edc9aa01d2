#include "matches/MatchLog.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "matches/BattleUI.h"
#include "matches/Local.h"
#include "matches/Phase.h"
#include "matches/StarController.h"
#include "matches/SystemDamage.h"

namespace hb {

HB_REGISTER(MatchLog)

void MatchLog::describe(Describe<MatchLog>& d) {
  d.field("sinceLast", &MatchLog::sinceLast);
}

namespace {
bool defeatShown(const BattleUI* ui) {
  return ui && ui->popUp && ui->popUp->activeInHierarchy() && ui->lose && ui->lose->activeSelf();
}
}  // namespace

void MatchLog::onUpdate() {
  sinceLast += time().delta();
  Local* running = scene().findObjectOfType<Local>();
  if (running != match_.get()) {
    match_ = running;
    startedAt_ = time().time();
    logged_ = false;
  }
  if (!running) return;
  // The match counts its stars in its own frame after the clear, and may still raise them
  // (a heal after the clear): a victory's entry follows the match while it runs.
  bool won = running->checkEnemy && running->sumStar > 0;
  if (logged_) {
    if (won && entries.back().result == "victory") {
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
    v.set("seconds", std::round(static_cast<double>(e.seconds) * 10) / 10);
    list.push(std::move(v));
  }
  return list;
}

}  // namespace hb
