/*
 * Moves an object between poses chosen by bool parameters. Each step picks a state, blends from a
 * starting pose towards that state's pose and writes the result to the object. Poses are relative
 * to the rest pose captured at start, and the last one shown is kept so that a change of state can
 * continue from it.
 */
#include "engine/gfx/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace hb {

HB_REGISTER(AnimParameter)
HB_REGISTER(AnimCondition)
HB_REGISTER(AnimState)
HB_REGISTER(Animator)

void AnimParameter::describe(Describe<AnimParameter>& d) {
  d.field("name", &AnimParameter::name).field("value", &AnimParameter::value);
}

void AnimCondition::describe(Describe<AnimCondition>& d) {
  d.field("param", &AnimCondition::param).field("value", &AnimCondition::value);
}

void AnimState::describe(Describe<AnimState>& d) {
  d.field("name", &AnimState::name)
      .field("conditions", &AnimState::conditions)
      .field("duration", &AnimState::duration)
      .field("loop", &AnimState::loop)
      .field("offset", &AnimState::offset)
      .field("rotation", &AnimState::rotation)
      .field("scale", &AnimState::scale)
      .field("setColor", &AnimState::setColor)
      .field("color", &AnimState::color);
}

void Animator::describe(Describe<Animator>& d) {
  d.field("parameters", &Animator::parameters)
      .field("states", &Animator::states)
      .field("unscaledTime", &Animator::unscaledTime);
  d.method("SetTrue", &Animator::SetTrue)
      .method("SetFalse", &Animator::SetFalse)
      .method("Flip", &Animator::Flip);
}

// Never adds a parameter; an unknown name is only logged. If names repeat, the first is set, which
// is also the one GetBool reads.
void Animator::SetBool(const std::string& name, bool value) {
  for (auto& p : parameters)
    if (p.name == name) {
      p.value = value;
      return;
    }
  Log::error("Animator on '" + object().name + "' has no parameter " + name);
}

bool Animator::GetBool(const std::string& name) const {
  for (auto& p : parameters)
    if (p.name == name) return p.value;
  return false;
}

bool Animator::hasParameter(const std::string& name) const {
  for (auto& p : parameters)
    if (p.name == name) return true;
  return false;
}

// Worked out afresh from the parameters, so after SetBool it can differ from the state being shown
// until the next step.
std::string Animator::currentState() const {
  int i = pick();
  return i >= 0 ? states[i].name : std::string();
}

int Animator::pick() const {
  for (size_t i = 0; i < states.size(); ++i) {
    bool ok = true;
    // An unknown parameter reads as false, so a condition that wants false holds for it.
    for (auto& c : states[i].conditions) ok = ok && GetBool(c.param) == c.value;
    if (ok) return static_cast<int>(i);
  }
  return -1;
}

Color* Animator::colorTarget() {
  if (auto* s = getComponent<SpriteRenderer>()) return &s->color;
  if (auto* g = getComponent<Graphic>()) return &g->color;
  return nullptr;
}

Animator::Pose Animator::poseOf(const AnimState& s) const {
  // A state without its own colour aims for the rest colour, which undoes the tint of the state
  // before.
  return {s.offset, s.rotation, s.scale, s.setColor ? s.color : restColor_};
}

void Animator::onStart() {
  restPos_ = object().localPosition();
  restRot_ = object().localRotation();
  restScale_ = object().localScale();
  if (Color* c = colorTarget()) restColor_ = *c;
  now_ = from_ = Pose{{}, 0, {1, 1}, restColor_};
  started_ = true;
}

void Animator::onUpdate() {
  step(unscaledTime ? time().unscaledDelta() : time().delta());
}

void Animator::step(float dt) {
  // Captures the rest pose if step is called before onStart.
  if (!started_) onStart();
  int s = pick();
  // current_ starts at -2, which pick never returns, so the first step always counts as a change.
  if (s != current_) {
    current_ = s;
    from_ = now_;
    t_ = 0;
  }
  // With no matching state the object stays in the last pose applied.
  if (s < 0) return;
  const AnimState& st = states[s];
  Pose target = poseOf(st);
  t_ += dt;
  // Keeps a zero duration from dividing by zero; a Once tween then finishes in practically one
  // step.
  float d = std::max(st.duration, 1e-4f);
  float k;
  Pose a = from_;
  if (st.loop == AnimState::Loop::Once) {
    k = clampf(t_ / d, 0, 1);
  } else {
    // Swing between the rest pose and the state's pose, easing at both ends.
    a = Pose{{}, 0, {1, 1}, restColor_};
    float phase = t_ / d;
    float f = phase - std::floor(phase);
    // Odd swings run backwards. With duration 0.5 and t_ 0.6, phase is 1.2 and f is 0.2, so
    // PingPong uses 0.8 while Repeat starts over at 0.2.
    if (st.loop == AnimState::Loop::PingPong && static_cast<long>(std::floor(phase)) % 2 == 1)
      f = 1 - f;
    k = f;
  }
  // Smoothstep: slow at both ends, so k = 0.25 gives about 0.16 and k = 0.5 gives 0.5.
  float e = k * k * (3 - 2 * k);
  now_.offset = a.offset + (target.offset - a.offset) * e;
  now_.rotation = lerpf(a.rotation, target.rotation, e);
  now_.scale = a.scale + (target.scale - a.scale) * e;
  now_.color = Color::lerp(a.color, target.color, e);
  apply(now_);
}

// Computed from the rest pose each time, so nothing accumulates over frames. Scale multiplies, the
// others add, and z is left at rest.
void Animator::apply(const Pose& p) {
  object().setLocalPosition({restPos_.x + p.offset.x, restPos_.y + p.offset.y, restPos_.z});
  object().setLocalRotation(restRot_ + p.rotation);
  object().setLocalScale({restScale_.x * p.scale.x, restScale_.y * p.scale.y, restScale_.z});
  if (Color* c = colorTarget()) *c = p.color;
}

}  // namespace hb
