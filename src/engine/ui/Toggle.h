#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBinding.h"

namespace hb {

/// An on/off switch flipped by a click. `graphic` (a check mark, an "on" picture) is shown
/// while on; without it the UI draws a plain box with a mark.
class Toggle : public Component, public PointerHandler {
  HB_COMPONENT(Toggle)
 public:
  bool interactable = true;
  bool isOn = false;
  Ref<Object> graphic;
  /// Data listeners, called with the new state unless they carry their own argument.
  std::vector<UiBinding> onValueChanged;

  using Listener = std::function<void(bool)>;
  int addListener(Listener fn);
  void removeAllListeners() { listeners_.clear(); }

  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  void SetIsOn(bool on) { setIsOn(on); }

  void onStart() override { syncGraphic(); }

  bool onPointerDown(const PointerEvent& e) override { return interactable; }
  void onPointerUp(const PointerEvent& e, bool inside) override;

 private:
  void syncGraphic();
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace hb
