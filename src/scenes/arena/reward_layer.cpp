// The coins of a reward: the layer they fly in, the path they take from the
// toast up to the coin balance, and the toast strip itself.
#include "Scripts/GameManager.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_templates.h"
#include "scenes/arena/ui_kit.h"
#include "platform/core/engine.h"

namespace arena {

void buildRewardLayer(pal::Object& canvas, GameManager& gm) {
    pal::Object& layer = ui::element("CoinPanel", &canvas, ui::stretched());
    layer.setActive(false);
    gm.CoinPanel = &layer;
    gm.Coin = pal::Engine::current().resource(kCoinTemplate);

    pal::Object& path = ui::element("CoinPath", &canvas, ui::stretched());
    // Measured from the top, as the top strip is: the path ends on its coin icon.
    const glm::vec2 points[] = {{0, -245}, {70, -170}, {135, -90}};
    for (size_t k = 0; k < 3; ++k)
        gm.Path.push_back(&ui::element("Point" + std::to_string(k), &path, {{0.5f, 1}, {0.5f, 1}, points[k], {10, 10}}));

    // Transparent until a toast fades it in; between the top strip and the result panel.
    pal::Image& strip = ui::image("Toast", &canvas, {{0.5f, 1}, {0.5f, 1}, {0, -245}, {520, 110}}, nullptr,
                                  pal::Color(0.15f, 0.15f, 0.15f, 0));
    ui::label("Message", &strip.object(), ui::stretched(), "", {52, pal::Color(1, 1, 1, 0)});
    gm.toast = &strip.object();
}

}  // namespace arena
