/*
 * Turns the settings table of promoted games into advert entries; a game's index there also picks
 * its picture, so entry 0 looks up "Promos/0Ad".
 */
#include "game/house_ad_games.h"

#include <string>

#include "shared/settings.h"
#include "platform/draw/sprite.h"

namespace game {

std::vector<pal::HouseAdGame> houseAdGames() {
    std::vector<pal::HouseAdGame> games;
    for (size_t i = 0; i < settings::kPromotedGames.size(); ++i) {
        const auto& g = settings::kPromotedGames[i];
        games.push_back({g.name, g.color, pal::SpriteLibrary::find("Promos/" + std::to_string(i) + "Ad")});
    }
    return games;
}

}  // namespace game
