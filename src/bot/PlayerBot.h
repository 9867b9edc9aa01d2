#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hb {

class Button;
class EnemyManager;
class InputSystem;
class Joystick;
class PlayerManager;
class SetSkillController;

/// Plays the player's side of a match with the same controls a person has: one finger holds
/// the on-screen joystick and another taps the HUD's buttons. It never moves a body or calls
/// the fighter directly; it only pushes pointer events into the input system, which the UI
/// turns into joystick axes and button clicks on the next frame.
///
/// What it does, each frame:
///   unarmed and a pickup lies in the arena -> drag to it, tap "throw/pick" once over it
///   a live enemy                           -> swing through it: drag past it by `overshoot`,
///                                             then back the other way, again and again
///   nothing to do                          -> lift the finger off the joystick
/// and on the side: the weapon skill when it is ready (cooldown over, button ready) and an
/// enemy in range stands in the line the weapon fires along; heal
/// when low; shield when hurt and crowded; freeze when crowded; blast when hurt and touched.
class PlayerBot : public Component {
  HB_COMPONENT(PlayerBot)
 public:
  /// How far past the enemy's chest each swing carries the player's chest, world units.
  float overshoot = 1.6f;
  /// Height above the enemy's chest the swings aim at (heads count double), world units.
  float lift = 0.25f;
  /// A swing that has not come through in this long turns back anyway, seconds.
  float swingTime = 1.4f;
  /// Offsets from the aim smaller than this leave that stick axis centred, world units.
  float deadBand = 0.3f;
  /// How close the player's chest must come to a pickup before the pick tap, world units.
  float pickReach = 1.2f;
  /// Pickups farther than this are ignored, world units.
  float pickRange = 25;
  /// Enemies within this are worth the weapon skill, world units.
  float skillRange = 7;
  /// An enemy is in the skill's line when its chest lies within this many degrees of the
  /// weapon's fire direction (its fire point's right axis).
  float skillCone = 30;
  /// Health fractions below which the bot heals, shields and blasts.
  float healBelow = 0.45f;
  float shieldBelow = 0.7f;
  float blastBelow = 0.55f;
  /// Pointer ids of the joystick finger and the tapping finger.
  int stickFinger = 21;
  int tapFinger = 22;

  /// Taps the bot made, for tests and the run's log.
  int taps = 0;
  int heals = 0;
  int shields = 0;
  int freezes = 0;
  int blasts = 0;
  int skills = 0;
  int picks = 0;
  int swings = 0;
  /// Seconds since the match reached a verdict (victory or the player's death); 0 before.
  float verdictFor = 0;

  void onUpdate() override;
  void onDisable() override;

 private:
  PlayerManager* player() const;
  Joystick* stick() const;
  SetSkillController* panel() const;
  /// The held weapon can fire now and `enemyAt` lies in its line of fire within `skillRange`.
  bool skillLinedUp(const PlayerManager& p, Vec2 enemyAt) const;
  /// The live enemy nearest to `from`, or null.
  EnemyManager* nearestEnemy(Vec2 from, int* within3 = nullptr, int* within6 = nullptr) const;
  /// The chest of a fighter (its dragged part), or its root.
  static Vec2 chestOf(const Object& fighter);
  /// Holds the stick deflected along `dir` (each axis -1, 0 or 1); zero releases it.
  void hold(Vec2 dir);
  void release();
  /// Taps the button when it is shown and can be pressed; returns whether it tapped.
  bool tap(Button* b);
  Vec2 aimFor(Vec2 me, Vec2 target);
  void usePowers(PlayerManager& p, SetSkillController& hud, Vec2 me);

  Ref<EnemyManager> target_;
  float side_ = 1;
  float swingLeft_ = 0;
  bool fingerDown_ = false;
  float tapWait_ = 0;
  float powerWait_ = 0;
  float skillWait_ = 0;
};

}  // namespace hb
