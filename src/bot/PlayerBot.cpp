/*
 * Steers a fighter by dragging the on-screen stick and tapping HUD buttons. onUpdate() runs down
 * the timers, finds the live player, and then either fetches a pickup or swings at the nearest
 * enemy, with powers and the weapon skill tried after the steering. Every button goes through
 * tap(), whose one shared wait allows a single tap at a time, so whatever is tried first gets the
 * finger. hold() and release() share fingerDown_, which remembers whether the stick finger is
 * pressed.
 */
#include "bot/PlayerBot.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "fighters/Pull.h"
#include "matches/BattleUI.h"
#include "matches/SetSkillController.h"
#include "matches/SystemDamage.h"
#include "weapons/PickWeapon.h"
#include "weapons/WeaponController.h"

namespace hb {

HB_REGISTER(PlayerBot)

void PlayerBot::describe(Describe<PlayerBot>& d) {
  d.field("overshoot", &PlayerBot::overshoot)
      .field("lift", &PlayerBot::lift)
      .field("swingTime", &PlayerBot::swingTime)
      .field("deadBand", &PlayerBot::deadBand)
      .field("pickReach", &PlayerBot::pickReach)
      .field("pickRange", &PlayerBot::pickRange)
      .field("skillRange", &PlayerBot::skillRange)
      .field("skillCone", &PlayerBot::skillCone)
      .field("healBelow", &PlayerBot::healBelow)
      .field("shieldBelow", &PlayerBot::shieldBelow)
      .field("blastBelow", &PlayerBot::blastBelow)
      .field("stickFinger", &PlayerBot::stickFinger)
      .field("tapFinger", &PlayerBot::tapFinger)
      .field("taps", &PlayerBot::taps)
      .field("heals", &PlayerBot::heals)
      .field("shields", &PlayerBot::shields)
      .field("freezes", &PlayerBot::freezes)
      .field("blasts", &PlayerBot::blasts)
      .field("skills", &PlayerBot::skills)
      .field("picks", &PlayerBot::picks)
      .field("swings", &PlayerBot::swings)
      .field("verdictFor", &PlayerBot::verdictFor);
}

namespace {
// Seconds between two taps of the same finger: a quick thumb, not a machine gun.
constexpr float kTapGap = 0.25f;
// Seconds between two power uses, so that one bad moment does not spend them all.
constexpr float kPowerGap = 2.5f;
constexpr float kSkillGap = 1.0f;

// Turns an offset into a full push or none: with a band of 0.3, 0.5 gives 1 and -0.2 gives 0.
float axis(float d, float band) {
  return d > band ? 1.0f : d < -band ? -1.0f : 0.0f;
}

// The fighter knows its picker only as the holder of its weapon; the bot reads the picker's
// state (the held weapon, a pickup in reach).
WeaponPicker* pickerOf(const PlayerManager& p) {
  // Null when the fighter has no picker or a holder of another type; callers then treat it as
  // unarmed.
  return dynamic_cast<WeaponPicker*>(p.pick.get());
}
}  // namespace

PlayerManager* PlayerBot::player() const {
  for (PlayerManager* p : scene().findObjectsOfType<PlayerManager>())
    if (p->HP > 0) return p;
  return nullptr;
}

Joystick* PlayerBot::stick() const {
  // The layout the player has on screen: the right-handed stick, else the left-handed one.
  Pull* pull = scene().findObjectOfType<Pull>();
  if (!pull) return nullptr;
  for (Joystick* js : {pull->JS.get(), pull->JS2.get()})
    if (js && js->isActiveAndEnabled()) return js;
  return nullptr;
}

SetSkillController* PlayerBot::panel() const {
  for (SetSkillController* s : scene().findObjectsOfType<SetSkillController>())
    if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

Vec2 PlayerBot::chestOf(const Object& fighter) {
  if (Object* chest = fighter.find("Chest")) return chest->position();
  return fighter.position();
}

// The counters are added to, not reset, so the caller must start them at zero. An enemy at
// distance 2 counts in both, and dead ones in neither.
EnemyManager* PlayerBot::nearestEnemy(Vec2 from, int* within3, int* within6) const {
  EnemyManager* best = nullptr;
  float bestD = 0;
  for (EnemyManager* e : scene().findObjectsOfType<EnemyManager>()) {
    if (e->HP <= 0) continue;
    float d = (chestOf(e->object()) - from).length();
    if (within3 && d < 3) ++*within3;
    if (within6 && d < 6) ++*within6;
    if (!best || d < bestD) {
      best = e;
      bestD = d;
    }
  }
  return best;
}

void PlayerBot::hold(Vec2 dir) {
  Joystick* js = stick();
  InputSystem* in = InputSystem::of(scene());
  if (!js || !in) return;
  if (dir.x == 0 && dir.y == 0) {
    release();
    return;
  }
  auto* rt = js->getComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->screenRect();
  Vec2 c = r.center();
  float radius = std::min(r.w, r.h) * 0.5f;
  // Window pixels run downward; the stick reads up as +y. Keep the finger well inside the base
  // so that the stick reads a full deflection on each pushed axis.
  Vec2 n = dir.normalized();
  // With a radius of 100 and a direction of (1, 1), the finger lands about 57 pixels right of the
  // centre and 57 above it.
  Vec2 at{c.x + n.x * radius * 0.8f, c.y - n.y * radius * 0.8f};
  // Presses again if the stick has lost its hold while the bot still counts its finger as down.
  // The press goes out at the centre before the move, so that the drag starts from rest.
  if (!fingerDown_ || !js->held()) {
    in->push(InputEvent::pointer(InputEvent::Type::PointerDown, stickFinger, c));
    fingerDown_ = true;
  }
  in->push(InputEvent::pointer(InputEvent::Type::PointerMove, stickFinger, at));
}

// Does nothing when the finger is already up, so it can be called on every idle frame. The release
// is sent even if no stick is on screen any more, so that the pointer is not left pressed.
void PlayerBot::release() {
  if (!fingerDown_) return;
  InputSystem* in = InputSystem::of(scene());
  Joystick* js = stick();
  Vec2 at;
  if (js)
    if (auto* rt = js->getComponent<RectTransform>()) at = rt->screenRect().center();
  if (in) in->push(InputEvent::pointer(InputEvent::Type::PointerUp, stickFinger, at));
  fingerDown_ = false;
}

// Without this the stick would stay deflected after the bot stops updating.
void PlayerBot::onDisable() {
  release();
}

bool PlayerBot::tap(Button* b) {
  if (!b || !b->interactable || !b->isActiveAndEnabled() || tapWait_ > 0) return false;
  if (!CanvasGroup::allowsInteraction(b->object())) return false;
  InputSystem* in = InputSystem::of(scene());
  auto* rt = b->getComponent<RectTransform>();
  if (!in || !rt) return false;
  Vec2 c = rt->screenRect().center();
  in->push(InputEvent::pointer(InputEvent::Type::PointerDown, tapFinger, c));
  in->push(InputEvent::pointer(InputEvent::Type::PointerUp, tapFinger, c));
  tapWait_ = kTapGap;
  ++taps;
  return true;
}

// Runs the swing timer, so call it once per update. With side_ 1, the enemy at x 5 and the player
// at 6.2, `past` is -1.2, beyond the limit of -1.12: the side flips and the new aim is x 3.4.
Vec2 PlayerBot::aimFor(Vec2 me, Vec2 target) {
  // Swing through: aim past the enemy on the far side; once the chest has gone through (or the
  // swing stalls), turn and come back through it from the other side.
  float past = (target.x - me.x) * side_;
  swingLeft_ -= time().delta();
  if (past < -overshoot * 0.7f || swingLeft_ <= 0) {
    side_ = -side_;
    swingLeft_ = swingTime;
    ++swings;
  }
  return target + Vec2{side_ * overshoot, lift};
}

// Tries the powers in order of urgency and uses at most one. A refused tap falls through to the
// next: at health 0.5 with a single enemy, 2 units away, a shield button that cannot be pressed
// leads to the blast.
void PlayerBot::usePowers(PlayerManager& p, SetSkillController& hud, Vec2 me) {
  if (powerWait_ > 0) return;
  int near3 = 0, near6 = 0;
  EnemyManager* e = nearestEnemy(me, &near3, &near6);
  // A fighter without a positive maxHP counts as fully healthy, which also avoids a division by
  // zero.
  float health = p.maxHP > 0 ? p.HP / p.maxHP : 1;
  bool used = false;
  if (health < healBelow && tap(hud.spell1.get())) {
    ++heals;
    used = true;
  } else if (!p.protect && health < shieldBelow && near3 > 0 && tap(hud.spell2.get())) {
    ++shields;
    used = true;
  } else if (near6 >= 2 && tap(hud.spell3.get())) {
    ++freezes;
    used = true;
  } else if (e && health < blastBelow && near3 > 0 && tap(hud.spell4.get())) {
    ++blasts;
    used = true;
  }
  if (used) powerWait_ = kPowerGap;
}

bool PlayerBot::skillLinedUp(const PlayerManager& p, Vec2 enemyAt) const {
  WeaponPicker* pick = pickerOf(p);
  WeaponController* w = pick ? pick->weaponController.get() : nullptr;
  if (!w || !w->acceptToFire || !w->FirePoint) return false;
  if (!w->skill && !w->skillOther) return false;
  Vec2 from = w->FirePoint->position();
  Vec2 to = enemyAt - from;
  float dist = to.length();
  if (dist > skillRange) return false;
  // Returning here keeps the division below away from zero.
  if (!(dist > 0)) return true;  // the muzzle is on the enemy
  Vec2 aim = w->FirePoint->right();
  float cosAngle = (aim.x * to.x + aim.y * to.y) / dist;
  // The cosine shrinks as the angle grows, hence the >=. For 30 degrees the limit is about 0.866:
  // firing along +x, an enemy offset by (4, 3) gives 0.8 and is refused, while (4, 2) gives 0.89
  // and passes.
  return cosAngle >= std::cos(skillCone * 3.14159265f / 180);
}

void PlayerBot::onUpdate() {
  float dt = time().delta();
  tapWait_ -= dt;
  powerWait_ -= dt;
  skillWait_ -= dt;
  SystemDamage* sys = SystemDamage::instance.get();
  // Must come before the return for a missing player: after a defeat no live player may be left,
  // yet the time since the verdict has to go on growing.
  if (sys && (sys->victory || sys->loser || sys->trueDeath))
    verdictFor += dt;
  else
    verdictFor = 0;

  PlayerManager* p = player();
  if (!p) {
    release();
    return;
  }
  Vec2 me = chestOf(p->object());
  SetSkillController* hud = panel();
  WeaponPicker* pick = pickerOf(*p);
  bool armed = pick && pick->weaponController;

  // Unarmed: the nearest pickup first.
  if (!armed) {
    Object* pickup = nullptr;
    // Starting from pickRange makes the search skip anything at that distance or beyond.
    float bestD = pickRange;
    for (Object* o : scene().findAllWithTag("unweapon")) {
      if (!o->activeInHierarchy()) continue;
      float d = (o->position() - me).length();
      if (d < bestD) {
        pickup = o;
        bestD = d;
      }
    }
    if (pickup) {
      Vec2 d = pickup->position() - me;
      // Half the usual dead band, 0.15 by default, brings the chest closer to a pickup than a
      // swing needs.
      hold({axis(d.x, deadBand * 0.5f), axis(d.y, deadBand * 0.5f)});
      // In reach: the fighter's own pickup sensor touches it, or the chest is right over it.
      bool inReach = (pick && pick->checkWeapon) || bestD < pickReach;
      if (inReach && hud && tap(hud->thowAndPick.get())) ++picks;
      // While a pickup is being fetched, no powers are used and the swing state is left alone.
      return;
    }
  }

  EnemyManager* e = nearestEnemy(me);
  // A new nearest enemy restarts the swing towards the side it stands on. With the player at x 3
  // and the enemy at 5, side_ is 1 and the first aim is x 6.6.
  if (e != target_.get()) {
    target_ = e;
    if (e) {
      side_ = chestOf(e->object()).x >= me.x ? 1.0f : -1.0f;
      swingLeft_ = swingTime;
    }
  }
  if (!e) {
    release();
    return;
  }
  Vec2 enemyAt = chestOf(e->object());
  Vec2 d = aimFor(me, enemyAt) - me;
  hold({axis(d.x, deadBand), axis(d.y, deadBand)});

  if (!hud) return;
  // Comes before the skill and shares its tapping finger, so a power used now delays the skill by
  // at least the tap gap.
  usePowers(*p, *hud, me);
  BattleUI* ui = scene().findObjectOfType<BattleUI>();
  bool ready = !ui || ui->activel;
  // The tap stands last so that it is made only when all the other conditions hold; a refused tap
  // does not start the skill's wait.
  if (armed && ready && skillWait_ <= 0 && skillLinedUp(*p, enemyAt) && tap(hud->skill.get())) {
    ++skills;
    skillWait_ = kSkillGap;
  }
}

}  // namespace hb
