#pragma once

namespace game {
/// The version line shown in the log and the headless summary.
const char* versionText();
}  // namespace game
