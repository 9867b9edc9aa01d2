#pragma once
#include "engine/core/Component.h"

namespace hb {

/// A component that keeps a save file of its own and lives above the save system (the star
/// keeper of the level grid, the settings screen): the loader reaches it through this to read
/// or write that file when the game scene comes up or loses focus.
class SaveFileOwner : public Component {
  HB_COMPONENT(SaveFileOwner)
 public:
  /// Applies the owner's file to it (nothing when there is no file).
  virtual void loadOwnFile() = 0;
  /// Writes the owner's file from it.
  virtual void saveOwnFile() = 0;
};

}  // namespace hb
