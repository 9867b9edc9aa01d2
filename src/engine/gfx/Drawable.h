#pragma once

namespace hb {

class Renderer;
struct View;

/// A world-space thing the render system draws through the camera (sprites, lines, particles).
/// Lower sorting orders draw first; within one order, farther (larger z) first.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual int drawOrder() const = 0;
  virtual void draw(Renderer& r, const View& v) = 0;
};

}  // namespace hb
