/*
 * Reads the scene afresh on each update to decide which menu is showing, then answers with pointer
 * events aimed at the centre of a button. look() names the screen, onUpdate() holds back until the
 * pause in wait_ has run out, and onGrid() or onStore() takes the next step. Long jobs such as
 * buying and equipping are not kept as a plan: each step is worked out again from what the store
 * shows. Only shopped_ and pendingBuy_ carry shopping state from one update to the next.
 */
#include "bot/CampaignBot.h"

#include <algorithm>
#include <cmath>

#include "ads/RewardedVideo.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "frontend/SettingMenuUI.h"
#include "matches/BattleUI.h"
#include "matches/CheckPhase.h"
#include "matches/Local.h"
#include "matches/MatchLog.h"
#include "matches/Phase.h"
#include "matches/StarController.h"
#include "progression/ButtonPowUI.h"
#include "progression/ButtonStoreUI.h"
#include "progression/Coins.h"
#include "progression/Power.h"
#include "progression/PowerUI.h"
#include "progression/StoreUI.h"
#include "progression/Weapon.h"
#include "progression/WeaponStoreUI.h"
#include "progression/dataID.h"
#include "progression/level.h"

namespace hb {

HB_REGISTER(CampaignBot)

void CampaignBot::describe(Describe<CampaignBot>& d) {
  d.field("thinkTime", &CampaignBot::thinkTime)
      .field("finger", &CampaignBot::finger)
      .field("taps", &CampaignBot::taps)
      .field("chosen", &CampaignBot::chosen)
      .field("weaponsBought", &CampaignBot::weaponsBought)
      .field("powersBought", &CampaignBot::powersBought)
      .field("coinsSpent", &CampaignBot::coinsSpent)
      .field("stopAfter", &CampaignBot::stopAfter);
}

namespace {
bool shown(const Ref<Object>& o) {
  return o && o->activeInHierarchy();
}

// A phase without a checkPhase counts as open. Otherwise checkLockWave() must run before
// activeUnlock is read, so asking this question also runs game code.
bool isOpen(Phase& p) {
  if (!p.checkPhase) return true;
  p.checkPhase->checkLockWave();
  return p.checkPhase->activeUnlock;
}
}  // namespace

// An open level with no stars wins at once. Among the rest the strict comparison keeps the earlier
// level on a tie: open levels with 3, 2, 1 and 1 stars give the third. When nothing qualifies it
// falls back to the first entry, whose phase may be null, so callers must check.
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

// The order of the tests matters: the store and the pause menu are looked for before the battle
// faces, and a scene with a BattleUI never reaches the grid test. `keeper` is set only when the
// result is Grid.
CampaignBot::Screen CampaignBot::look(StarController*& keeper) const {
  keeper = nullptr;
  if (scene().findObjectOfType<StoreUI>()) return Screen::Store;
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

// Press and release are queued together at the button's centre. The pause starts only when the tap
// goes out, so after a refused tap wait_ stays spent and the next update tries again.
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

// ---- shopping ------------------------------------------------------------------------------

namespace {
// Powers the bot keeps in stock: one heal and one shield before any weapon, two of each
// after it.
constexpr int kReserveStock = 1;
constexpr int kTopUpStock = 2;
const char* const kKeptPowers[] = {"01", "02"};

template <class T>
T* any(const Scene& s) {
  for (Component* c : s.components())
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

// Null for a missing store or an unknown id; the callers then leave that power out of their sums.
Power* powerById(const PowerUI* store, std::string_view id) {
  if (!store) return nullptr;
  for (Power* p : store->power)
    if (p && p->id == id) return p;
  return nullptr;
}

// How much the bot thinks of a weapon: its blows first, its skill after.
float score(const Weapon& w) {
  // A weapon with damage 10 and skillDamage 20 scores 16, and so beats one with damage 15 and no
  // skill damage.
  return w.damage + 0.3f * w.skillDamage;
}
}  // namespace

int CampaignBot::wallet() const {
  Coins* coins = any<Coins>(scene());
  return coins ? coins->settledCoins() : 0;
}

// With 100 coins, no heal in stock and a heal costing 30, only 70 may go on a weapon. The budget
// can drop below zero, which rules out purchases but not equipping a weapon already owned.
Weapon* CampaignBot::weaponWanted(int coins) const {
  WeaponStoreUI* store = any<WeaponStoreUI>(scene());
  if (!store) return nullptr;
  PowerUI* powers = any<PowerUI>(scene());
  // The coins the kept powers would take to reach their reserve are not spent on weapons.
  int budget = coins;
  for (const char* id : kKeptPowers)
    if (Power* p = powerById(powers, id); p && p->amount < kReserveStock)
      budget -= p->cost * (kReserveStock - p->amount);
  int gate = store->level ? store->level->levelplayer : 0;
  Weapon* equipped = nullptr;
  for (Weapon* w : store->weapon)
    if (w && w->checkBuy && w->checkUse) equipped = w;
  Weapon* best = equipped;
  for (Weapon* w : store->weapon) {
    if (!w) continue;
    bool buyable =
        !w->checkBuy && w->levelUnlock <= 0 && gate >= w->levelUnlock && w->cost <= budget;
    // Owned weapons compete whatever their price; the budget limits only those still to be bought.
    if (!w->checkBuy && !buyable) continue;
    // The margin leaves the equipped weapon, or an earlier candidate, in place when two scores are
    // equal but for rounding.
    if (!best || score(*w) > score(*best) + 0.01f) best = w;
  }
  // Null also covers the case where nothing is equipped and nothing can be had.
  return best == equipped ? nullptr : best;
}

// Stock is the outer loop, so both powers reach one before either reaches two. With one of "01"
// and none of "02", "02" comes first; if it costs too much, the search goes on to a second "01".
const char* CampaignBot::powerWanted(int coins) const {
  PowerUI* powers = any<PowerUI>(scene());
  for (int stock : {kReserveStock, kTopUpStock})
    for (const char* id : kKeptPowers)
      if (Power* p = powerById(powers, id); p && p->amount < stock && p->cost <= coins) return id;
  return nullptr;
}

// Can be true with an empty wallet, since equipping a better owned weapon costs nothing.
bool CampaignBot::wantsToShop(int coins) const {
  return weaponWanted(coins) != nullptr || powerWanted(coins) != nullptr;
}

// A false result covers a missing object as well as a refused tap; onGrid() relies on it to go on
// to a level when the store button cannot be used.
bool CampaignBot::tapNamed(std::string_view name) {
  Object* o = scene().findByName(name);
  return o && tap(o->getComponent<Button>());
}

// Also returns false when a needed component is missing, in which case onStore() goes ahead and
// taps the slot. A far slot takes several drags, one for each call.
bool CampaignBot::scrollTo(Object& slot) {
  auto* view = slot.getComponentInParent<ScrollView>();
  auto* srt = slot.getComponent<RectTransform>();
  auto* vrt = view ? view->getComponent<RectTransform>() : nullptr;
  InputSystem* in = InputSystem::of(scene());
  if (!srt || !vrt || !in) return false;
  Rect r = srt->screenRect(), v = vrt->screenRect();
  // Window pixels: y grows downward.
  float d = 0;
  // A slot reaching 40 pixels below the view gives -48, an upward drag. If the slot sticks out at
  // both ends, the test for the top edge comes last and wins.
  if (r.y + r.h > v.y + v.h) d = -(r.y + r.h - v.y - v.h + 8);
  if (r.y < v.y) d = v.y - r.y + 8;
  if (d == 0) return false;
  // Well past the scroll view's drag threshold, or the press would be a tap on a slot.
  float least = 80;
  if (std::abs(d) < least) d = d < 0 ? -least : least;
  // The drag starts at the centre, so a limit of 45% of the height keeps the finger inside the
  // view. In a view 600 pixels high, -48 is first raised to -80 and stays within the limit of 270.
  d = std::clamp(d, -v.h * 0.45f, v.h * 0.45f);
  Vec2 from = v.center();
  Vec2 to{from.x, from.y + d};
  in->push(InputEvent::pointer(InputEvent::Type::PointerDown, finger, from));
  for (int i = 1; i <= 4; ++i)
    in->push(InputEvent::pointer(InputEvent::Type::PointerMove, finger,
                                 {from.x, from.y + d * static_cast<float>(i) / 4}));
  in->push(InputEvent::pointer(InputEvent::Type::PointerUp, finger, to));
  ++taps;
  wait_ = thinkTime * 0.5f;
  return true;
}

// Takes one step per call and lets the next call see its effect. A new weapon goes slot, Buy,
// Equip; after that weaponWanted() returns null and the bot moves on to the powers or leaves.
void CampaignBot::onStore(StoreUI& store) {
  int coins = wallet();
  bool weapons = store.weapon && store.weapon->activeInHierarchy();
  bool powers = store.power && store.power->activeInHierarchy();
  if (weapons) {
    WeaponStoreUI* shop = any<WeaponStoreUI>(scene());
    Weapon* want = shop ? weaponWanted(coins) : nullptr;
    if (!want) {
      tapNamed(powerWanted(coins) ? "PowersTab" : "Back");
      return;
    }
    std::string shown = shop->dataButtonBuy ? shop->dataButtonBuy->id : std::string();
    // Buy and Equip are tapped only once the shop's dataButtonBuy carries the wanted id, so that
    // neither is pressed while it still carries another weapon's.
    if (shown != want->id) {
      // The body returns on its first pass, so only the first slot is used. With no slot at all
      // the bot leaves the store instead of waiting there.
      for (::hb::ButtonStoreUI* slot : shop->slotsOf(want->id)) {
        if (scrollTo(slot->object())) return;
        tap(slot->getComponent<Button>());
        return;
      }
      tapNamed("Back");
      return;
    }
    Object* panel = store.weapon.get();
    auto button = [&](const char* path) -> Button* {
      Object* o = panel->find(path);
      return o ? o->getComponent<Button>() : nullptr;
    };
    if (!want->checkBuy) {
      // The purchase lands with the tap on the next frame; it is counted once seen.
      if (tap(button("Info/Buy"))) pendingBuy_ = want->id;
      return;
    }
    tap(button("Info/Upgrade/Equip"));
    return;
  }
  if (powers) {
    PowerUI* shop = any<PowerUI>(scene());
    const char* want = shop ? powerWanted(coins) : nullptr;
    if (!want) {
      tapNamed("Back");
      return;
    }
    if (shop->idCheck != want) {
      for (const Ref<ButtonPowUI>& slot : shop->buttonPowUI)
        if (slot && slot->idPow == want) tap(slot->getComponent<Button>());
      return;
    }
    Object* panel = store.power.get();
    Object* buy = panel ? panel->find("Info/Buy") : nullptr;
    // A power is counted at the tap, while a weapon is counted by onUpdate() once it shows as
    // bought.
    if (buy && tap(buy->getComponent<Button>())) {
      ++powersBought;
      if (Power* p = powerById(shop, want)) coinsSpent += p->cost;
    }
    return;
  }
  // Reached when neither panel is active; opening the weapons tab gives the next call a panel to
  // work with.
  tapNamed("WeaponsTab");
}

void CampaignBot::onGrid(StarController& keeper) {
  if (!shopped_) {
    // Set before the wallet is looked at, so the question is asked once per return to the grid.
    // Coming back from the store therefore leads to a level, not to the store again.
    shopped_ = true;
    if (wantsToShop(wallet()) && tapNamed("StoreBtn")) return;
  }
  Phase* target = choose(keeper);
  if (!target) return;
  int tier = -1;
  // The tier stays -1 when no page holds the target, and the level is then tapped without turning
  // pages.
  for (int t = 0; t < 5 && tier < 0; ++t)
    if (Object* page = keeper.page(t); page && target->object().isDescendantOf(page)) tier = t;
  int now = keeper.shownTier();
  Object* page = keeper.page(now);
  if (tier >= 0 && now >= 0 && tier != now && page) {
    // Turns one page per tap: from tier 0 to tier 2 takes two calls with the pause between them.
    tap(buttonCalling(*page, tier > now ? "ButtonRight" : "ButtonLeft"));
    return;
  }
  if (tap(target->getComponent<Button>())) chosen = keeper.levelNumber(target);
}

void CampaignBot::onUpdate() {
  StarController* keeper = nullptr;
  Screen s = look(keeper);
  // A change of screen restarts the full pause, even if a shorter one was running after a drag.
  if (s != last_) {
    last_ = s;
    wait_ = thinkTime;
  }
  // Unscaled time keeps the pause running while a menu slows or stops game time.
  wait_ -= time().unscaledDelta();
  if (wait_ > 0) return;
  if (stopAfter > 0) {
    const MatchLog* log = scene().findObjectOfType<MatchLog>();
    // Past this point nothing is tapped on any screen once the log is long enough.
    if (log && static_cast<int>(log->entries.size()) >= stopAfter) return;
  }

  // A purchase tapped last time shows in the store now.
  if (!pendingBuy_.empty()) {
    if (WeaponStoreUI* shop = any<WeaponStoreUI>(scene()))
      if (Weapon* w = shop->find(pendingBuy_); w && w->checkBuy) {
        ++weaponsBought;
        coinsSpent += w->cost;
        bought.push_back(w->id);
      }
    // Cleared whether or not the purchase went through, so a failed one is not counted and
    // onStore() can try again.
    pendingBuy_.clear();
  }

  // May be null here; the cases that use it are reported by look() only when a BattleUI exists.
  BattleUI* ui = scene().findObjectOfType<BattleUI>();
  // Allows one new store visit at the next grid.
  if (s == Screen::Victory || s == Screen::Defeat) shopped_ = false;
  switch (s) {
    case Screen::Grid:
      onGrid(*keeper);
      break;
    case Screen::Store:
      onStore(*scene().findObjectOfType<StoreUI>());
      break;
    case Screen::Victory: {
      Local* match = scene().findObjectOfType<Local>();
      int pay = match ? static_cast<int>(match->sumCoin) : 0;
      // The match's coins are added to the wallet before deciding: 50 in the wallet and 30 from
      // the match are judged as 80.
      tap(wantsToShop(wallet() + pay) ? ui->VBtnHome.get() : ui->VBtnNext.get());
      break;
    }
    case Screen::Revival:
      if (RewardedVideo::available()) tap(ui->BtnRivival.get());
      break;
    case Screen::Defeat:
      tap(wantsToShop(wallet()) ? ui->LBtnHome.get() : ui->LBtnReload.get());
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
