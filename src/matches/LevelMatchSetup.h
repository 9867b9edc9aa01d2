#pragma once
#include <string>

#include "engine/core/Value.h"

namespace hb {

class Scene;
class Local;

/// Starts campaign level `number` the way its level button does: the level template goes live
/// and the player fighter template is placed at the level's spawn point. The level and player
/// templates come from the `number`-th entry of the scene's star keeper when there is one,
/// else from the templates "Level_NN" and "PlayerFighter". The damage system's verdict flags
/// and the HUD's popup from an earlier match are cleared first. The match itself starts on the
/// next frame. Returns null (and says why in `error`) when a template is missing.
Local* startLevelMatch(Scene& scene, int number, std::string* error);

/// "Level_01" for 1.
std::string levelTemplateName(int number);

/// The state of the level match running in `scene`: frames, mode, level, kills, hits,
/// headHits, combo, coins, stars, playerHP, playerMaxHP, playerWeapon and enemyWeapons (the ids
/// held), result ("victory", "defeat" or "running") and liveObjects.
Value levelMatchSummary(const Scene& scene, int number);

}  // namespace hb
