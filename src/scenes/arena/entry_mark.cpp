// The entry mark: a pill under the target list naming the part that would go
// in first, and a ring on that part of the flying diver.
#include "Scripts/EntryMark.h"
#include "Scripts/GameManager.h"
#include "Scripts/WaterCollision.h"
#include "platform/draw/shape_renderer.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/panel_style.h"
#include "scenes/arena/ui_kit.h"

namespace arena {
namespace {
constexpr int kGlowLayer = 5;  // over the diver's limbs, under the front of the sea
}

EntryMark& buildEntryMark(GameManager& gm, WaterCollision& water) {
    pal::Object& holder = pal::Object::create("EntryMark");
    EntryMark& mark = holder.addComponent<EntryMark>();
    mark.level = &gm;
    mark.water = &water;

    // Under the target list, sliding with it.
    if (pal::Object* slide = gm.panalOfStatus.get()) {
        pal::Object& badge =
            ui::image("EntryBadge", slide, ui::centred({0, -168}, {300, 72}), sprites::pill(), style::kFrame).object();
        mark.label = &ui::label("Part", &badge, ui::stretched(), "", {44, pal::Color::white(), pal::TextAnchor::MiddleCenter, true});
        badge.setActive(false);
        mark.badge = &badge;
    }

    pal::Object& glow = pal::Object::create("EntryGlow");
    pal::ShapeRenderer& ring = glow.addComponent<pal::ShapeRenderer>();
    ring.kind = pal::ShapeKind::Circle;
    ring.radius = EntryMark::kGlowRadius;
    ring.outlineWidth = 0.08f;
    ring.sortingOrder = kGlowLayer;
    glow.setActive(false);
    mark.glow = &glow;
    return mark;
}

}  // namespace arena
