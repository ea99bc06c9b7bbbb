#pragma once
// The game's sound effects, as mono samples at kRate.
#include <vector>

namespace game::sounds {

// A short, soft wooden tick for every button.
std::vector<float> makeButtonClick();
// The diver entering the water: a low plop, a hiss of spray that darkens as it
// falls, and a scatter of droplets.
std::vector<float> makeSplash();
// A soft two-note chime for a panel opening.
std::vector<float> makePanelSound();
// The diver leaving the cliff: a soft push-off thump under a rising rush of air.
std::vector<float> makeTakeOff();
// One coin counted on the result panel: a light, bright tick, short enough
// that ten a second stay apart.
std::vector<float> makeCoinTick();
// A star filling on the result panel: a quick rising sparkle.
std::vector<float> makeStarChime();

}  // namespace game::sounds
