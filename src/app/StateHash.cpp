#include "app/StateHash.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"

namespace hb {

namespace {

// FNV-1a, 64 bits: simple, stable across platforms and builds.
struct Fnv {
  uint64_t h = 0xcbf29ce484222325ull;
  void add(uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xffu;
      h *= 0x100000001b3ull;
    }
  }
  void add(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    add(bits);
  }
};

}  // namespace

uint64_t StateHash::of(const Scene& scene) {
  Fnv fnv;
  uint32_t bodies = 0;
  for (const Component* c : scene.components()) {
    // A body exists while its component is enabled in an active object.
    const auto* rb = dynamic_cast<const RigidBody*>(c);
    if (!rb || !rb->isActiveAndEnabled()) continue;
    Vec2 p = rb->position();
    fnv.add(p.x);
    fnv.add(p.y);
    fnv.add(rb->rotation());
    ++bodies;
  }
  fnv.add(bodies);
  return fnv.h;
}

std::string StateHash::text(uint64_t hash) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

}  // namespace hb
