/*
 * Makes random input events and appends them to a frame's input until a fixed total is reached.
 * addTo refreshes the screen size, draws how many events to make and sends each by a weighted roll
 * to pointers, keys, pads, a resize or a focus change. Pressed pointers, held keys and connected
 * pads are remembered between frames, so that releases match earlier presses. Every draw comes
 * from one generator, so adding, dropping or reordering a draw changes all that follows for a
 * given seed.
 */
#include "app/Monkey.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace hb {

namespace {

using T = InputEvent::Type;

// The keys the game listens to: stick keys, the shortcuts of the battle screen, menus.
constexpr Key kGameKeys[] = {Key::W,    Key::A,     Key::S,     Key::D,      Key::Up,     Key::Down,
                             Key::Left, Key::Right, Key::Space, Key::Return, Key::Escape, Key::J,
                             Key::K,    Key::Num1,  Key::Num2,  Key::Num3,   Key::Num4,   Key::F11};

template <class V>
void eraseOne(V& v, int x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

}  // namespace

// Mixing in a constant gives a different sequence from a generator of the same kind seeded with
// the plain seed.
Monkey::Monkey(uint64_t seed, long long events)
    : rng_(seed ^ 0x6d6f6e6b65792121ull), total_(events) {}

float Monkey::uniform(float a, float b) {
  return std::uniform_real_distribution<float>(a, b)(rng_);
}

int Monkey::below(int n) {
  // Returns 0 to n - 1. For n of 1 or less it gives 0 without drawing, so callers that index a
  // list must know it is not empty.
  return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

void Monkey::send(FrameInput& in, const InputEvent& e) {
  in.events.push_back(e);
  ++sent_;
}

Vec2 Monkey::anywhere() {
  return {uniform(0, screen_.x), uniform(0, screen_.y)};
}

// Collects the on-screen rectangles of active pointer handlers whose canvas groups allow
// interaction, then picks one. The point lies in the middle three fifths each way: a widget at x
// 50, 100 wide, is hit from x 70 to 130.
Vec2 Monkey::somewhereUseful(const Scene& scene) {
  std::vector<Rect> targets;
  for (Component* c : scene.components()) {
    if (!c || !c->isActiveAndEnabled() || !dynamic_cast<PointerHandler*>(c)) continue;
    if (!CanvasGroup::allowsInteraction(c->object())) continue;
    if (auto* rt = c->getComponent<RectTransform>()) {
      Rect r = rt->screenRect(screen_.x, screen_.y);
      if (r.w > 0 && r.h > 0 && r.x < screen_.x && r.y < screen_.y && r.x + r.w > 0 &&
          r.y + r.h > 0)
        targets.push_back(r);
    }
  }
  if (targets.empty()) return anywhere();
  const Rect& r = targets[below(static_cast<int>(targets.size()))];
  return {r.x + r.w * uniform(0.2f, 0.8f), r.y + r.h * uniform(0.2f, 0.8f)};
}

void Monkey::pointer(const Scene& scene, FrameInput& in, int id) {
  auto it = std::find_if(down_.begin(), down_.end(), [&](const Touch& t) { return t.id == id; });
  // A pointer that is up can only be pressed; two presses in three aim at a widget.
  if (it == down_.end()) {
    Vec2 at = below(3) > 0 ? somewhereUseful(scene) : anywhere();
    send(in, InputEvent::pointer(T::PointerDown, id, at));
    down_.push_back({id, at});
    return;
  }
  if (below(10) < 7) {
    // A drag: mostly short steps, now and then a sweep to anywhere on the screen.
    Vec2 at = below(5) == 0 ? anywhere() : it->at + Vec2{uniform(-80, 80), uniform(-80, 80)};
    // A step may lead off the screen, so it is clamped. The stored position is where the next drag
    // starts and where the lift happens.
    it->at = {std::clamp(at.x, 0.0f, screen_.x), std::clamp(at.y, 0.0f, screen_.y)};
    send(in, InputEvent::pointer(T::PointerMove, id, it->at));
  } else {
    // Sent before the erase, which invalidates `it`.
    send(in, InputEvent::pointer(T::PointerUp, id, it->at));
    down_.erase(it);
  }
}

int Monkey::pickFinger() {
  std::vector<int> up, held;
  for (int id = 1; id <= kMaxFingers; ++id) {
    bool isDown =
        std::any_of(down_.begin(), down_.end(), [&](const Touch& t) { return t.id == id; });
    (isDown ? held : up).push_back(id);
  }
  // Usually one of the fingers already down moves on; sometimes another joins them.
  bool fresh = held.empty() || (!up.empty() && below(3) == 0);
  // Never an empty list: with nothing held `fresh` is true, and with every finger down it is
  // false.
  const std::vector<int>& from = fresh ? up : held;
  return from[below(static_cast<int>(from.size()))];
}

// Releases a held key half the time, otherwise presses one. A key from the whole keyboard is drawn
// from 1 to Key::Count - 1, which leaves out value 0.
void Monkey::key(FrameInput& in) {
  if (!keysHeld_.empty() && below(2) == 0) {
    size_t which = static_cast<size_t>(below(static_cast<int>(keysHeld_.size())));
    send(in, InputEvent::keyEvent(static_cast<Key>(keysHeld_[which]), false));
    keysHeld_.erase(keysHeld_.begin() + static_cast<long>(which));
    return;
  }
  // Mostly the game's keys; the rest of the keyboard now and then. A key already held is sent
  // down again, as a keyboard's repeat would.
  Key k = below(3) > 0 ? kGameKeys[below(static_cast<int>(std::size(kGameKeys)))]
                       : static_cast<Key>(1 + below(static_cast<int>(Key::Count) - 1));
  send(in, InputEvent::keyEvent(k, true));
  // A repeated key is listed once, so a single release ends it.
  if (std::find(keysHeld_.begin(), keysHeld_.end(), static_cast<int>(k)) == keysHeld_.end())
    keysHeld_.push_back(static_cast<int>(k));
}

void Monkey::pad(FrameInput& in) {
  // One roll of 20 decides: 0 connects a pad, 1 disconnects one, 2 to 11 toggle a button, 12 to 19
  // move an axis. With kMaxPads connected, 0 toggles a button too.
  int roll = below(20);
  if (pads_.empty() || (roll == 0 && static_cast<int>(pads_.size()) < kMaxPads)) {
    // Device numbers only grow, so a new pad never takes the number of one that left.
    pads_.push_back({nextPad_++, {}});
    send(in, InputEvent::padConnection(pads_.back().device, true));
    return;
  }
  size_t which = static_cast<size_t>(below(static_cast<int>(pads_.size())));
  Pad& p = pads_[which];
  if (roll == 1) {
    send(in, InputEvent::padConnection(p.device, false));
    pads_.erase(pads_.begin() + static_cast<long>(which));
  } else if (roll < 12) {
    int b = below(static_cast<int>(PadButton::Count));
    bool held = std::find(p.held.begin(), p.held.end(), b) != p.held.end();
    send(in, InputEvent::padButton(p.device, static_cast<PadButton>(b), !held));
    if (held)
      eraseOne(p.held, b);
    else
      p.held.push_back(b);
  } else {
    // One axis move in four returns exactly to the centre, which a uniform draw would hardly ever
    // hit.
    float v = below(4) == 0 ? 0.0f : uniform(-1, 1);
    send(in, InputEvent::padAxis(p.device,
                                 static_cast<PadAxis>(below(static_cast<int>(PadAxis::Count))), v));
  }
}

void Monkey::resize(FrameInput& in) {
  // Down to the window's smallest size; portrait shapes too, as a desktop window allows.
  screen_ = {std::round(uniform(480, 3840)), std::round(uniform(240, 2160))};
  in.screen = screen_;
}

void Monkey::addTo(const Scene& scene, FrameInput& in) {
  // A size already set for this frame wins over the input system's; with neither, the last known
  // size stays.
  if (in.screen)
    screen_ = *in.screen;
  else if (const InputSystem* is = InputSystem::of(scene))
    screen_ = is->screenSize();
  // Zero to four events a frame, two on average.
  int n = below(5);
  for (int i = 0; i < n && !done(); ++i) {
    // Of 100 rolls, 50 go to fingers, 10 to the mouse, 17 to keys, 15 to pads, 5 to resizes and 3
    // to focus changes.
    int roll = below(100);
    if (roll < 50) {
      pointer(scene, in, pickFinger());
    } else if (roll < 60) {
      pointer(scene, in, 0);
    } else if (roll < 77) {
      key(in);
    } else if (roll < 92) {
      pad(in);
    } else if (roll < 97) {
      resize(in);
      // A resize sets a field instead of going through send, so it is counted here.
      ++sent_;
    } else {
      focusLost_ = !focusLost_;
      send(in, InputEvent::focus(!focusLost_));
      // After the lists are emptied, the next event of a pointer is a press again, and no release
      // is sent for the forgotten keys.
      if (focusLost_) {
        // The device forgets what was held while the game could not see it.
        down_.clear();
        keysHeld_.clear();
      }
    }
  }
}

}  // namespace hb
