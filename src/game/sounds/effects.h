#pragma once
// The game's three sound effects, as mono samples at kRate.
#include <vector>

namespace game::sounds {

// A short, soft wooden tick for every button.
std::vector<float> makeButtonClick();
// The diver entering the water: a low plop, a hiss of spray that darkens as it
// falls, and a scatter of droplets.
std::vector<float> makeSplash();
// A soft two-note chime for a panel opening.
std::vector<float> makePanelSound();

}  // namespace game::sounds
