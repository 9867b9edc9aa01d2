/*
 * Copies the wallet's current amount into one label each frame, leaving the text alone while
 * either reference is unset.
 */
#include "progression/CoinsLabel.h"

#include <string>

#include "engine/ui/Text.h"
#include "progression/Coins.h"

namespace hb {

HB_REGISTER(CoinsLabel)

void CoinsLabel::describe(Describe<CoinsLabel>& d) {
  d.field("coins", &CoinsLabel::coins).field("label", &CoinsLabel::label);
}

void CoinsLabel::onUpdate() {
  if (coins && label) label->text = std::to_string(coins->coins);
}

}  // namespace hb
