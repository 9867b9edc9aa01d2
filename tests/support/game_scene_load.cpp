/*
 * Fills a caller's scene with physics and the shipped game data, handing back the loader's result.
 */
#include "support/game_scene_load.h"

#include <memory>
#include <string>

#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"

namespace hb::support {

LoadResult loadGameScene(Scene& scene, AssetRegistry& assets) {
  const std::string data = std::string(HB_SOURCE_DIR) + "/data";
  // Added before the loader runs, so the scene already has its physics system during loading.
  auto* physics = scene.addSystem(std::make_unique<PhysicsWorld>());
  physics->loadLayerMatrix(data + "/physics.json");
  SceneLoader loader(&scene, assets);
  loader.addAssetDir(data + "/assets");
  loader.addSceneFile(data + "/scenes/game.json");
  return loader.run();
}

}  // namespace hb::support
