#pragma once
#include <string>
#include <vector>
#include "engine/core/Reflection.h"

#include "engine/core/Component.h"

namespace hb {

/// A bool parameter of an Animator.
struct AnimParameter {
  HB_TYPE(AnimParameter)
 public:
  std::string name;
  bool value = false;
};

/// "Parameter `param` must be `value`."
struct AnimCondition {
  HB_TYPE(AnimCondition)
 public:
  std::string param;
  bool value = true;
};

/// A pose the object tweens to while the state's conditions hold. Offsets are from the
/// object's pose when the animator started.
struct AnimState {
  HB_TYPE(AnimState)
 public:
  enum class Loop { Once = 0, PingPong = 1, Repeat = 2 };
  std::string name;
  /// All must hold; an empty list always holds (a default state, put it last).
  std::vector<AnimCondition> conditions;
  /// Seconds of the tween into the pose (and of each half swing when looping).
  float duration = 0.25f;
  /// Once: tween from wherever the object is. PingPong / Repeat: swing between the rest pose
  /// and this one.
  Loop loop = Loop::Once;
  Vec2 offset;
  /// Degrees added to the rest rotation.
  float rotation = 0;
  Vec2 scale{1, 1};
  /// When set, the colour of the object's SpriteRenderer or UI graphic tweens to `color`.
  bool setColor = false;
  Color color{1, 1, 1, 1};
};

/// A small state machine with bool parameters: the first state whose conditions hold is the
/// current one, and the object tweens its position, rotation, scale and colour to that
/// state's pose.
class Animator : public Component {
  HB_COMPONENT(Animator)
 public:
  std::vector<AnimParameter> parameters;
  std::vector<AnimState> states;
  /// Runs on real time, so it still moves while the game is paused (menus).
  bool unscaledTime = false;

  void SetBool(const std::string& name, bool value);
  /// False for an unknown parameter.
  bool GetBool(const std::string& name) const;
  bool hasParameter(const std::string& name) const;
  /// For bindings in data: the parameter named by the argument.
  void SetTrue(std::string name) { SetBool(name, true); }
  void SetFalse(std::string name) { SetBool(name, false); }
  void Flip(std::string name) { SetBool(name, !GetBool(name)); }
  /// The current state's name ("" when none holds).
  std::string currentState() const;

  void onStart() override;
  void onUpdate() override;
  /// Advances by `dt` seconds.
  void step(float dt);

 private:
  struct Pose {
    Vec2 offset;
    float rotation = 0;
    Vec2 scale{1, 1};
    Color color{1, 1, 1, 1};
  };
  int pick() const;
  Pose poseOf(const AnimState& s) const;
  void apply(const Pose& p);
  Color* colorTarget();
  bool started_ = false;
  Vec3 restPos_, restScale_{1, 1, 1};
  float restRot_ = 0;
  Color restColor_{1, 1, 1, 1};
  Pose from_, now_;
  int current_ = -2;
  float t_ = 0;
};

/// The names data may give the values.
template <>
struct EnumNames<AnimState::Loop> {
  static constexpr std::array<EnumName<AnimState::Loop>, 3> list{
      {{"Once", AnimState::Loop::Once},
       {"PingPong", AnimState::Loop::PingPong},
       {"Repeat", AnimState::Loop::Repeat}}};
};

}  // namespace hb
