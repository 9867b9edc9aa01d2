#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "fighters/HitListener.h"

namespace hb {

class Local;
class ParticleEffect;
class SpriteRenderer;
class Text;
class TimeController;
class Toggle;

/// What a hit looks and sounds like beyond the body's own reaction. The fighters report every
/// hit to it; it answers with:
///   any hit        sparks at the struck part and a short white flash on it, and a damage
///                  number floating up from it (enemies' in white, the player's in red) unless
///                  the player turned the numbers off
///   a head hit     a larger burst and the head-hit sound as well
///   the last kill  slow motion, a burst, and the "K.O." banner for a moment
/// and keeps the running chain of hits on the enemies on the HUD ("COMBO x3" from the second
/// hit on; a chain ends `comboWindow` seconds after its last hit). The level's own best combo
/// closes every frame in a level without pre-placed enemies, so the counter keeps its own.
/// One per game scene.
class HitFeedback : public Component, public HitListener {
  HB_COMPONENT(HitFeedback)
 public:
  static HitFeedback* Instance() { return instance_.get(); }

  /// Preference that holds 1 while the player has turned damage numbers off.
  static constexpr const char* kNumbersOffKey = "DamageNumbersOff";

  Ref<ParticleEffect> sparks;
  Ref<ParticleEffect> headBurst;
  /// Seconds a struck part flashes.
  float flashTime = 0.14f;
  /// The HUD layer (filling the canvas) the damage numbers float in.
  Ref<Object> numbers;
  /// Seconds a number floats, how far it rises (reference units) and its glyph height.
  float numberTime = 0.85f;
  float numberRise = 120;
  float numberSize = 58;
  /// Shown at the last kill of a level for `bannerTime` real seconds.
  Ref<Object> koBanner;
  float bannerTime = 1.6f;
  /// Gives the slow motion of the last kill.
  Ref<TimeController> timeController;
  /// The HUD's combo counter and the object that shows and hides it.
  Ref<Text> comboText;
  Ref<Object> combo;
  /// Seconds a chain of hits stays open after each hit.
  float comboWindow = 3;
  /// Hits on the same fighter closer together than this count once in the chain (one swing
  /// touches several parts), seconds.
  float comboSameHit = 0.35f;
  /// Played at head hits.
  std::string headSound = "headHit";
  /// The settings switch of the damage numbers, set to the stored choice at start.
  Ref<Toggle> numbersToggle;
  /// The level match running now (it says so at its start).
  Ref<Local> match;

  /// Whether damage numbers are shown (the preference above).
  bool DamageNumbers() const;
  /// Turns damage numbers on or off and keeps the choice (a settings toggle calls it).
  void SetDamageNumbers(bool on);

  /// A hit on `part` (a body part of a fighter) that took `damage` health.
  void Hit(Object& part, float damage, bool head, bool onPlayer) override;
  /// The kill that clears the level.
  void LastKill();

  /// Damage numbers floating now.
  int floatingNumbers() const;
  bool bannerShown() const;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  struct Flash {
    Ref<SpriteRenderer> sprite;
    float left;
  };
  struct Number {
    Ref<Object> object;
    Ref<Text> text, shadow;
    Vec2 world;
    float age = 0;
    bool live = false;
  };
  Number& freeNumber();
  void placeNumbers(float dt);
  void showCombo(float dt);

  static inline Ref<HitFeedback> instance_;
  std::vector<Flash> flashes_;
  std::vector<Number> pool_;
  Vec2 lastHit_;
  float bannerLeft_ = 0;
  float comboPop_ = 0;
  int comboShown_ = 0;
  int chain_ = 0;
  float chainLeft_ = 0;
  float clock_ = 0;
  struct Counted {
    Ref<Object> fighter;
    float at;
  };
  /// When each fighter was last counted in the chain.
  std::vector<Counted> counted_;
};

}  // namespace hb
