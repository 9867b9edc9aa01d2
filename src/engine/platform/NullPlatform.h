#pragma once
#include "engine/platform/Platform.h"

namespace hb {

/// No window, no events, no sound card: headless runs, tests, bots. Its screen size is what
/// layouts and screenshots use.
class NullPlatform : public Platform {
 public:
  explicit NullPlatform(Vec2 size = {1920, 1080}) : size_(size) {}
  bool pollEvents(std::vector<InputEvent>&) override { return true; }
  Vec2 screenSize() const override { return size_; }
  void resize(Vec2 pixels) override { size_ = pixels; }
  bool headless() const override { return true; }

 private:
  Vec2 size_;
};

}  // namespace hb
