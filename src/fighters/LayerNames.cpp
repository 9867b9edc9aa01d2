/*
 * Walks a fixed table of number and name pairs and joins the mismatches into one message, after
 * checking that the matrix has names at all.
 */
#include "fighters/LayerNames.h"

#include <string_view>

#include "engine/physics/LayerMatrix.h"
#include "fighters/ContactTags.h"

namespace hb {

namespace {

struct CodeLayer {
  int number;
  std::string_view name;
};

// A layer is compared only if it has a row here.
constexpr CodeLayer kCodeLayers[] = {
    {layers::kInert, "Default"},
    {layers::kPlayerWeapon, "PlayerWeapon"},
    {layers::kEnemyArriving, "EnemyArriving"},
    {layers::kEnemyWeapon, "EnemyWeapon"},
    {layers::kEnemyBody, "Enemy"},
    {layers::kPickup, "Pickup"},
    {layers::kMeteor, "Meteor"},
    {layers::kThrown, "Falling"},
};

}  // namespace

std::string layerNameMismatch(const LayerMatrix& matrix) {
  // No layer file (a bare data folder): every layer touches every layer, nothing to compare.
  bool named = false;
  // Starts at 1, so a name on layer 0 alone does not count as a layer file.
  for (int i = 1; i < LayerMatrix::kLayers && !named; ++i) named = !matrix.name(i).empty();
  if (!named) return "";
  std::string out;
  for (const CodeLayer& l : kCodeLayers) {
    const std::string& named = matrix.name(l.number);
    if (named == l.name) continue;
    // The separator is added only once there is text, so a single mismatch has none.
    out += (out.empty() ? "" : "; ") +
           ("layer " + std::to_string(l.number) + " is '" + named +
            "' in the layer file, the code means '" + std::string(l.name) + "'");
  }
  return out;
}

}  // namespace hb
