// The coach of the first dives: a strip of words over the open sky, and a
// finger above the cliff's edge while the game waits for the lift.
#include "Scripts/DiveCoach.h"
#include "Scripts/EntryMark.h"
#include "Scripts/GameManager.h"
#include "Scripts/PlayerControllerTest.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/panel_style.h"
#include "scenes/arena/ui_kit.h"

namespace arena {

void buildCoach(pal::Object& canvas, GameManager& gm, PlayerControllerTest& diveControl, EntryMark& mark) {
    pal::Object& holder = ui::element("Coach", &canvas, ui::stretched());
    DiveCoach& coach = holder.addComponent<DiveCoach>();
    coach.level = &gm;
    coach.diveControl = &diveControl;
    coach.mark = &mark;

    // Right of the cliffs, between the target list and the roll control.
    pal::Object& hint = ui::image("Hint", &holder, {{0.5f, 0.5f}, {0.5f, 0.5f}, {170, 140}, {560, 120}}, sprites::pill(),
                                  pal::Color(0.05f, 0.08f, 0.12f, 0.78f))
                            .object();
    coach.words = &ui::label("Words", &hint, ui::stretched(), "", {58, pal::Color::white(), pal::TextAnchor::MiddleCenter, true});
    hint.setActive(false);
    coach.hint = &hint;

    pal::Image& finger = ui::image("Finger", &holder, {{0.5f, 0.5f}, {0.5f, 0.5f}, {170, -60}, {128, 160}}, sprites::finger());
    finger.object().setActive(false);
    coach.finger = &finger.object();
}

}  // namespace arena
