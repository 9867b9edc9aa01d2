#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace hb {

class Pull;

/// How a dragging skill flings the fighter of its own side: a "skillP" object drags the
/// player's body, a "skillE" object the second player's body of a two-player match (an enemy
/// of a level or survival match has no such body and is dragged by nobody). Any other tag, or
/// no drag component in the scene, drags nobody.
class SkillDrag {
 public:
  /// Pull.Bullet / Pull.Bullet2 along `v`.
  static void drag(Pull* pull, std::string_view tag, Vec2 v);
  /// Pull.BulletClone / Pull.BulletClone2 along `v` (the faster dash).
  static void dragClone(Pull* pull, std::string_view tag, Vec2 v);
  /// Whether a drag by `tag` has a body to move: the player's always may; the second player's
  /// only when one is registered.
  static bool hasBody(const Pull* pull, std::string_view tag);
};

}  // namespace hb
