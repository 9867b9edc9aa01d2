/*
 * Turns queued device events into per-frame state that gameplay code can poll. Events gather in a
 * queue through feed() or push(); beginFrame() clears last frame's edges, passes the window size
 * to the canvases, then applies the queue in order. Pointer events are offered to the UI first and
 * reach the world's list only if it declines them. Queries made after beginFrame() see the same
 * state until the next one.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace hb {

// The size is stored at once, while the events wait for beginFrame().
void InputSystem::feed(const FrameInput& in) {
  queue_.insert(queue_.end(), in.events.begin(), in.events.end());
  if (in.screen) screen_ = *in.screen;
}

void InputSystem::beginFrame(Scene& scene) {
  pressed_.fill(false);
  released_.fill(false);
  for (auto& p : pads_) p.pressed.fill(false);
  // A pointer lifted last frame stayed listed for that one frame so its `released` could be seen;
  // now it goes.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
  for (auto& p : pointers_) p.pressed = p.released = false;
  // Walking all components is costly, so the list is rebuilt only when the counter moves. Canvases
  // that have gone since are skipped through their Ref.
  if (canvasesSeen_ != scene.componentsAdded()) {
    canvasesSeen_ = scene.componentsAdded();
    canvases_.clear();
    const TypeInfo& canvas = Canvas::staticType();
    for (Component* c : scene.components())
      if (c && &c->typeInfo() == &canvas) canvases_.emplace_back(static_cast<Canvas*>(c));
  }
  for (const Ref<Canvas>& c : canvases_)
    if (c) c->setScreenSize(screen_);
  // Events pushed by handlers while applying wait for the next frame.
  std::vector<InputEvent> events;
  // Swapping also keeps the loop's iterators valid if a handler pushes to queue_.
  events.swap(queue_);
  for (const InputEvent& e : events) apply(scene, e);
}

InputSystem::Device InputSystem::lastDevice() const {
  if (lastDevice_) return *lastDevice_;
  return padCount() > 0 ? Device::Pad : Device::Touch;
}

void InputSystem::apply(Scene& scene, const InputEvent& e) {
  using T = InputEvent::Type;
  // Set before the UI gets its chance, so a tap on a button counts as touch too.
  if (e.type == T::PointerDown) lastDevice_ = Device::Touch;
  if (e.type == T::KeyDown) lastDevice_ = Device::Keyboard;
  if (e.type == T::PadButtonDown || (e.type == T::PadAxisMoved && std::fabs(e.value) > 0.5f))
    lastDevice_ = Device::Pad;
  switch (e.type) {
    case T::PointerDown: {
      if (ui_.pointerDown(scene, e.id, e.pos)) break;
      // A repeated down for the same id replaces the old entry, keeping ids unique.
      std::erase_if(pointers_, [&](const Pointer& p) { return p.id == e.id; });
      pointers_.push_back({e.id, e.pos, true, true, false});
      break;
    }
    case T::PointerMove:
      if (ui_.pointerMove(scene, e.id, e.pos)) break;
      for (auto& p : pointers_)
        if (p.id == e.id) p.position = e.pos;
      break;
    case T::PointerUp:
      if (ui_.pointerUp(scene, e.id, e.pos)) break;
      for (auto& p : pointers_)
        if (p.id == e.id && p.down) {
          p.position = e.pos;
          p.down = false;
          p.released = true;
        }
      break;
    case T::KeyDown: {
      int i = static_cast<int>(e.key);
      if (i <= 0 || i >= kKeys) break;
      // Only a change from up to down counts, so key repeat does not register as new presses.
      if (!held_[i]) pressed_[i] = true;
      held_[i] = true;
      break;
    }
    case T::KeyUp: {
      int i = static_cast<int>(e.key);
      if (i <= 0 || i >= kKeys) break;
      if (held_[i]) released_[i] = true;
      held_[i] = false;
      break;
    }
    case T::PadAdded: {
      if (padByDevice(e.pad)) break;
      // With devices 7, none, 9 in the slots, a new device 4 becomes player 2. A slot is appended
      // only when none is free.
      auto free =
          std::find_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.device < 0; });
      if (free == pads_.end()) free = pads_.insert(pads_.end(), Pad{});
      *free = Pad{};
      free->device = e.pad;
      break;
    }
    case T::PadRemoved:
      // The slot stays so that the other players keep their pads.
      if (Pad* p = padByDevice(e.pad)) *p = Pad{};
      break;
    case T::PadButtonDown:
    case T::PadButtonUp: {
      Pad* p = padByDevice(e.pad);
      int b = static_cast<int>(e.button);
      if (!p || b < 0 || b >= kButtons) break;
      bool down = e.type == T::PadButtonDown;
      // The press mark outlives a release in the same frame, so a quick tap is still seen by
      // padPressed.
      if (down && !p->held[b]) p->pressed[b] = true;
      p->held[b] = down;
      break;
    }
    case T::PadAxisMoved: {
      Pad* p = padByDevice(e.pad);
      int a = static_cast<int>(e.axis);
      if (p && a >= 0 && a < static_cast<int>(PadAxis::Count)) p->axes[a] = clampf(e.value, -1, 1);
      break;
    }
    case T::FocusLost:
      focusLost_ = true;
      // Nothing stays held while the game cannot see the release.
      ui_.cancelAll();
      held_.fill(false);
      // World pointers end as a normal release, so code waiting for one gets it.
      for (auto& p : pointers_)
        if (p.down) {
          p.down = false;
          p.released = true;
        }
      break;
    case T::FocusGained:
      focusLost_ = false;
      break;
  }
}

InputSystem::Pad* InputSystem::padByDevice(int device) {
  // Empty slots hold -1; the `device >= 0` test stops a negative id from matching them.
  for (auto& p : pads_)
    if (p.device == device && device >= 0) return &p;
  return nullptr;
}

// Null for a player number out of range as well as for an emptied slot, which is why the pad
// queries below need only one check.
const InputSystem::Pad* InputSystem::padFor(int player) const {
  if (player < 1 || player > static_cast<int>(pads_.size())) return nullptr;
  const Pad& p = pads_[player - 1];
  return p.device >= 0 ? &p : nullptr;
}

int InputSystem::padCount() const {
  return static_cast<int>(
      std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.device >= 0; }));
}

float InputSystem::padAxis(int player, PadAxis a) const {
  const Pad* p = padFor(player);
  return p ? p->axes[static_cast<int>(a)] : 0.0f;
}

bool InputSystem::padDown(int player, PadButton b) const {
  const Pad* p = padFor(player);
  return p && b < PadButton::Count && p->held[static_cast<int>(b)];
}

bool InputSystem::padPressed(int player, PadButton b) const {
  const Pad* p = padFor(player);
  return p && b < PadButton::Count && p->pressed[static_cast<int>(b)];
}

int InputSystem::padDevice(int player) const {
  const Pad* p = padFor(player);
  return p ? p->device : -1;
}

}  // namespace hb
