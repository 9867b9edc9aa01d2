// A run refuses to start when the layer file and the layers the game's code assigns disagree
// on what a layer number means: contacts would otherwise go wrong without a word.

#include <string>

#include "app/App.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "fighters/LayerNames.h"

namespace hb {
namespace {

const bool kRegistered = [] {
  App::addSceneSetup("*", App::Stage::BeforeLoad, [](Scene& s, const Options&, std::string* why) {
    const PhysicsWorld* world = PhysicsWorld::of(s);
    if (!world) return true;
    std::string mismatch = layerNameMismatch(world->layers());
    if (mismatch.empty()) return true;
    if (why) *why = "physics.json: " + mismatch;
    return false;
  });
  return true;
}();

}  // namespace
}  // namespace hb
