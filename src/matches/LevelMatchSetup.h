#pragma once
#include <string>

#include "engine/core/Value.h"

namespace hb {

class Scene;
class Local;

/// Starts campaign level `number`. In a scene with a level grid it presses the level's button
/// (the `number`-th entry of the star keeper: Phase.ActionWave, which also shows the battle
/// screen); in a scene without one it places the templates "Level_NN" and "PlayerFighter" the
/// same way. The damage system's verdict flags and the HUD's popup from an earlier match are
/// cleared first. The match itself starts on the next frame. Returns null (and says why in
/// `error`) when a template is missing.
Local* startLevelMatch(Scene& scene, int number, std::string* error);

/// Whether `startLevelMatch` would find level `number` (its button, or its template).
bool levelExists(const Scene& scene, int number);

/// The 1-based number of the level `match` plays (from its button), or 0.
int levelNumberOf(const Local& match);

/// "Level_01" for 1.
std::string levelTemplateName(int number);

/// The state of the level match running in `scene`: frames, mode, level (the running match's,
/// else `number`), kills, hits, headHits, combo, coins, stars, playerHP, playerMaxHP,
/// playerWeapon and enemyWeapons (the ids held), result ("victory", "defeat" or "running"),
/// liveObjects, and levels: one entry per finished match of the run (level, result, stars,
/// coins, seconds).
Value levelMatchSummary(const Scene& scene, int number);

}  // namespace hb
