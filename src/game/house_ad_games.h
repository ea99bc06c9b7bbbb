#pragma once
// What the house advertisements promote: our other games, with their names,
// colours and pictures (the sprites "Promos/" + i + "Ad", registered with the
// game, so call this after game::registerGame).
#include <vector>

#include "platform/services/house_ad_canvas.h"

namespace game {

std::vector<pal::HouseAdGame> houseAdGames();

}  // namespace game
