#include "engine/gfx/Animator.h"

namespace hb {

HB_REGISTER(Animator)

void Animator::describe(Describe<Animator>&) {}

void Animator::setBool(std::string_view name, bool value) {
  for (auto& p : params_)
    if (p.first == name) {
      p.second = value;
      return;
    }
  params_.emplace_back(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
  for (auto& p : params_)
    if (p.first == name) return p.second;
  return false;
}

}  // namespace hb
