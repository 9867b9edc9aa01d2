#pragma once
#include <functional>
#include <vector>
#include "engine/core/Reflection.h"

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBinding.h"

namespace hb {

class RectTransform;
class Image;

/// A value between `minValue` and `maxValue` set by dragging along the widget. With `fillRect`
/// and `handleRect` set, the slider moves those elements' anchors to show the value; with
/// `fillImage` set, that image's fill amount follows the value (a bar drawn as a filled image,
/// which other code can read back); with none of them the UI draws a plain track, fill and knob.
class Slider : public Component, public PointerHandler {
  HB_COMPONENT(Slider)
 public:
  enum class Direction { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

  bool interactable = true;
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Ref<Image> fillImage;
  Color trackColor{0.2f, 0.2f, 0.25f, 1};
  Color fillColor{0.35f, 0.8f, 0.35f, 1};
  Color handleColor{1, 1, 1, 1};
  /// Data listeners, called with the new value unless they carry their own argument.
  std::vector<UiBinding> onValueChanged;

  using Listener = std::function<void(float)>;
  int addListener(Listener fn);
  void removeAllListeners() { listeners_.clear(); }

  /// Clamps (and rounds, with wholeNumbers) and notifies the listeners when it changed.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  void SetValue(float v) { setValue(v); }
  /// The value as a fraction 0..1 of the range.
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(lerpf(minValue, maxValue, t)); }

  void onStart() override { syncVisuals(); }
  void onLateUpdate() override { syncVisuals(); }
  /// Moves the fill and handle anchors to the value, and the fill image's fill amount.
  void syncVisuals();

  bool onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;

 private:
  float clampValue(float v) const;
  void setFromPointer(Vec2 canvasPos);
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

/// The names data may give the values.
template <>
struct EnumNames<Slider::Direction> {
  static constexpr std::array<EnumName<Slider::Direction>, 4> list{
      {{"LeftToRight", Slider::Direction::LeftToRight},
       {"RightToLeft", Slider::Direction::RightToLeft},
       {"BottomToTop", Slider::Direction::BottomToTop},
       {"TopToBottom", Slider::Direction::TopToBottom}}};
};

}  // namespace hb
