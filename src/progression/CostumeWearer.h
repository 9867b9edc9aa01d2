#pragma once

namespace hb {

class CotsumeController;
class CotsumeControllerEnemy;

/// A fighter a costume dresses. The costume decides the fighter's health; what goes with it
/// (the health bars' length, the heal power) is the fighter's own business. The costumes sit
/// below the fighters, so they reach a fighter only through this, and the fighter reads what
/// it needs from the costume.
class CostumeWearer {
 public:
  virtual ~CostumeWearer() = default;
  /// A costume of the player's look was applied.
  virtual void wear(const CotsumeController& costume) {}
  /// An enemy's costume was applied.
  virtual void wear(const CotsumeControllerEnemy& costume) {}
};

}  // namespace hb
