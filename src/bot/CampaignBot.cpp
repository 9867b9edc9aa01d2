#include "bot/CampaignBot.h"

#include "ads/RewardedVideo.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frontend/SettingMenuUI.h"
#include "matches/BattleUI.h"
#include "matches/CheckPhase.h"
#include "matches/MatchLog.h"
#include "matches/Phase.h"
#include "matches/StarController.h"

namespace hb {

HB_REGISTER(CampaignBot)

void CampaignBot::describe(Describe<CampaignBot>& d) {
  d.field("thinkTime", &CampaignBot::thinkTime)
      .field("finger", &CampaignBot::finger)
      .field("taps", &CampaignBot::taps)
      .field("chosen", &CampaignBot::chosen)
      .field("stopAfter", &CampaignBot::stopAfter);
}

namespace {
bool shown(const Ref<Object>& o) {
  return o && o->activeInHierarchy();
}

bool isOpen(Phase& p) {
  if (!p.checkPhase) return true;
  p.checkPhase->checkLockWave();
  return p.checkPhase->activeUnlock;
}
}  // namespace

Phase* CampaignBot::choose(StarController& keeper) {
  Phase* fewest = nullptr;
  for (auto& entry : keeper.Phase) {
    Phase* p = entry.phase.get();
    if (!p || !isOpen(*p)) continue;
    if (p->IsStar == 0) return p;
    if (p->IsStar < 3 && (!fewest || p->IsStar < fewest->IsStar)) fewest = p;
  }
  if (fewest) return fewest;
  return keeper.Phase.empty() ? nullptr : keeper.Phase.front().phase.get();
}

CampaignBot::Screen CampaignBot::look(StarController*& keeper) const {
  keeper = nullptr;
  for (SettingMenuUI* menu : scene().findObjectsOfType<SettingMenuUI>())
    if (shown(menu->GameMenuUI)) return Screen::Paused;
  if (BattleUI* ui = scene().findObjectOfType<BattleUI>()) {
    if (shown(ui->popUp)) {
      if (shown(ui->win)) return Screen::Victory;
      if (shown(ui->Rivival)) return Screen::Revival;
      if (shown(ui->lose)) return Screen::Defeat;
    }
    return Screen::Other;
  }
  keeper = scene().findObjectOfType<StarController>();
  return keeper ? Screen::Grid : Screen::Other;
}

Button* CampaignBot::buttonCalling(const Object& root, std::string_view method) {
  for (Button* b : root.getComponentsInChildren<Button>())
    for (const UiBinding& binding : b->onClick)
      if (binding.method == method) return b;
  return nullptr;
}

bool CampaignBot::tap(Button* b) {
  if (!b || !b->interactable || !b->isActiveAndEnabled()) return false;
  if (!CanvasGroup::allowsInteraction(b->object())) return false;
  InputSystem* in = InputSystem::of(scene());
  auto* rt = b->getComponent<RectTransform>();
  if (!in || !rt) return false;
  Vec2 c = rt->screenRect().center();
  in->push(InputEvent::pointer(InputEvent::Type::PointerDown, finger, c));
  in->push(InputEvent::pointer(InputEvent::Type::PointerUp, finger, c));
  ++taps;
  wait_ = thinkTime;
  return true;
}

void CampaignBot::onGrid(StarController& keeper) {
  Phase* target = choose(keeper);
  if (!target) return;
  int tier = -1;
  for (int t = 0; t < 5 && tier < 0; ++t)
    if (Object* page = keeper.page(t); page && target->object().isDescendantOf(page)) tier = t;
  int now = keeper.shownTier();
  Object* page = keeper.page(now);
  if (tier >= 0 && now >= 0 && tier != now && page) {
    tap(buttonCalling(*page, tier > now ? "ButtonRight" : "ButtonLeft"));
    return;
  }
  if (tap(target->getComponent<Button>())) chosen = keeper.levelNumber(target);
}

void CampaignBot::onUpdate() {
  StarController* keeper = nullptr;
  Screen s = look(keeper);
  if (s != last_) {
    last_ = s;
    wait_ = thinkTime;
  }
  wait_ -= time().unscaledDelta();
  if (wait_ > 0) return;
  if (stopAfter > 0) {
    const MatchLog* log = scene().findObjectOfType<MatchLog>();
    if (log && static_cast<int>(log->entries.size()) >= stopAfter) return;
  }

  BattleUI* ui = scene().findObjectOfType<BattleUI>();
  switch (s) {
    case Screen::Grid:
      onGrid(*keeper);
      break;
    case Screen::Victory:
      tap(ui->VBtnNext.get());
      break;
    case Screen::Revival:
      if (RewardedVideo::available()) tap(ui->BtnRivival.get());
      break;
    case Screen::Defeat:
      tap(ui->LBtnReload.get());
      break;
    case Screen::Paused:
      for (SettingMenuUI* menu : scene().findObjectsOfType<SettingMenuUI>())
        if (shown(menu->GameMenuUI)) tap(buttonCalling(*menu->GameMenuUI, "Resume"));
      break;
    case Screen::Other:
      break;
  }
}

}  // namespace hb
