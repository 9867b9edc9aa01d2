#pragma once
#include <string>

namespace hb {

class LayerMatrix;

/// The physics layers the code assigns (layers:: in ContactTags.h) are kept by number; the
/// layer file names them. Returns "" when every such layer has the name the code means by it
/// in `matrix`, else a line naming each layer that differs, so that the two can never drift.
/// A matrix with no names (no layer file) has nothing to compare: "".
std::string layerNameMismatch(const LayerMatrix& matrix);

}  // namespace hb
