#pragma once
#include <map>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace hb {

class Scene;
class Object;
class Component;

/// Routes pointers to the UI before the world sees them.
///
///   press over nothing of the UI      -> not consumed (the world may use it)
///   press over a graphic, no widget   -> consumed, nothing happens (panels block)
///   press over a widget               -> consumed; the widget captures the pointer until release
///   widget not interactable           -> consumed, nothing happens
///
/// Hits go topmost first: higher canvas sorting order, then later siblings, then children over
/// their parents. Inactive objects, disabled graphics, CanvasGroups that do not block raycasts
/// and the outside of a ScrollView's viewport are passed through.
class UiEventSystem {
 public:
  struct Hit {
    Object* object = nullptr;           // the graphic or widget rectangle that was hit
    PointerHandler* handler = nullptr;  // the widget that takes it, at or above `object`
    Component* handlerComponent = nullptr;
    Canvas* canvas = nullptr;
    Vec2 position;  // canvas units
  };
  /// The topmost UI element under the window pixel `screen`, if any.
  static std::optional<Hit> hitTest(Scene& scene, Vec2 screen);
  /// Sets the window size every canvas lays out for.
  static void setScreenSize(Scene& scene, Vec2 size);

  /// Each returns true when the UI consumed the pointer.
  bool pointerDown(Scene& scene, int id, Vec2 screen);
  bool pointerMove(Scene& scene, int id, Vec2 screen);
  bool pointerUp(Scene& scene, int id, Vec2 screen);
  /// Whether the UI holds this pointer (pressed on the UI and not yet released).
  bool holds(int id) const { return captures_.count(id) > 0; }
  /// Ends every capture (the window lost focus); widgets see a cancel.
  void cancelAll();

 private:
  struct Capture {
    Ref<Component> widget;  // empty: the press landed on a blocking graphic
    PointerHandler* handler = nullptr;
    Vec2 start;  // canvas units
    bool live() const { return handler && widget; }
  };
  std::map<int, Capture> captures_;
};

}  // namespace hb
