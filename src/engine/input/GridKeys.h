#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class GridLayout;
class ScrollView;

/// Moves a selection through the buttons laid out by a grid with the arrow keys and a pad's
/// d-pad, so that a grid of buttons works without a pointer. A move presses the neighbouring
/// cell's button (as a tap would) and scrolls the scroll view, when there is one, until that
/// cell is in view. The selected cell is the one whose child named `marker` is shown, so a tap
/// elsewhere in the grid moves the keys' starting point too.
///   {"type": "GridKeys", "grid": "/UI/Store/Grid/Content", "scroll": "/UI/Store/Grid",
///    "marker": "Selected"}
/// It answers only while its object is shown.
class GridKeys : public Component {
  HB_COMPONENT(GridKeys)
 public:
  Ref<GridLayout> grid;
  Ref<ScrollView> scroll;
  /// Name of the child of a cell that is shown while that cell is selected.
  std::string marker = "Selected";
  /// Whose pad: 1 or 2 (0: any).
  int player = 0;

  /// The index of the selected cell among the grid's active children, -1 when none.
  int selected() const;
  /// Selects the cell at `index` (clamped): presses its button and scrolls it into view.
  void select(int index);

  void onUpdate() override;

 private:
  bool pressed(int key, int pad) const;
};

}  // namespace hb
