#pragma once
#include "engine/core/Math.h"

namespace hb {

/// One corner of a triangle handed to the renderer.
struct Vertex {
  Vec2 pos;  // pixels
  Color color;
  Vec2 uv;  // 0..1 across the texture
};

}  // namespace hb
