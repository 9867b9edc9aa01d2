#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class LineRenderer;

/// Draws a chain: each frame the own line runs from this object to `target`.
class SkillTether : public Component {
  HB_COMPONENT(SkillTether)
 public:
  Ref<Object> target;
  /// The own line renderer (found before the first frame).
  Ref<LineRenderer> line;

  void onStart() override;
  void onLateUpdate() override;
};

}  // namespace hb
