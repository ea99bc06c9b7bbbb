// The strip along the top: the level number and the coin balance.
#include "Scripts/GameManager.h"
#include "platform/i18n/tr.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/panel_style.h"

namespace arena {

void buildHud(pal::Object& canvas, GameManager& gm) {
    // buildReplay looks this object up by the name "HUD" to list it in stepAside, so the name must
    // stay and the strip must be built first.
    pal::Object& hud = ui::element("HUD", &canvas, {{0, 1}, {1, 1}, {0, -20}, {0, 140}, {0.5f, 1}});

    pal::Object& level = ui::image("LevelBadge", &hud, {{0, 0.5f}, {0, 0.5f}, {170, 0}, {280, 130}}, sprites::panel(),
                                   style::kHudBadge)
                             .object();
    ui::label("LevelLabel", &level, ui::centred({0, 38}, {260, 40}), N_("LEVEL"), {30, pal::Color::hex(0xc9d3e0)});
    // buildReplay copies this field into the replay's levelTitle, so it has to be set before that
    // call.
    gm.levelHeaderText = &ui::label("LevelNumber", &level, ui::centred({0, -17}, {260, 74}), "1",
                                    {60, pal::Color::white(), pal::TextAnchor::MiddleCenter, true});

    // Wide enough for a balance of nine digits.
    pal::Object& purse = ui::image("CoinBadge", &hud, {{1, 0.5f}, {1, 0.5f}, {-240, 0}, {440, 110}}, sprites::pill(),
                                   style::kHudBadge)
                             .object();
    ui::image("CoinIcon", &purse, ui::centred({-165, 0}, {80, 80}), sprites::coin());
    // Centred at 50 and 320 wide, the text runs from -110 to 210: 15 clear of the coin's right
    // edge at -125, and inside the badge's half width of 220.
    gm.CoinText = &ui::label("CoinText", &purse, ui::centred({50, 0}, {320, 80}), "0",
                             {46, pal::Color::white(), pal::TextAnchor::MiddleLeft, true});
}

}  // namespace arena
