#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBinding.h"

namespace hb {

/// A pressable widget. A press that is released over the button clicks it: the listeners from
/// data (`onClick`) run first, in order, then the listeners added by code, in order.
/// `removeAllListeners()` drops only the code listeners; the data ones belong to the scene.
class Button : public Component, public PointerHandler {
  HB_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<UiBinding> onClick;
  /// Tints multiplied into the graphics of the button while idle, held and not interactable.
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

  using Listener = std::function<void()>;
  /// Returns an id for removeListener.
  int addListener(Listener fn);
  void removeListener(int id);
  void removeAllListeners();
  size_t codeListenerCount() const { return listeners_.size(); }

  /// Runs every listener as a click would (whatever `interactable` says).
  void invoke();
  /// A click from a key or controller button: only when interactable and shown.
  void Press();

  /// Held down by a pointer that is over it (drawn darker).
  bool isPressed() const { return pressed_ && over_; }
  /// The tint the look of the button uses now.
  Color currentTint() const;

  bool onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e, bool inside) override;
  void onPointerCancel() override;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
  bool pressed_ = false;
  bool over_ = false;
};

}  // namespace hb
