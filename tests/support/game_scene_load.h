#pragma once
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/LoadResult.h"

namespace hb::support {

/// The shipped game scene ("data/scenes/game.json" over the item assets) loaded into `scene`,
/// after a physics world with the game's layer matrix: what the program builds at start, less
/// its window. Systems the test wants to run first are added before this.
LoadResult loadGameScene(Scene& scene, AssetRegistry& assets);

}  // namespace hb::support
