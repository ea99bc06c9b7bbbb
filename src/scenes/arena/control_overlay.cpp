// The in-level controls: the roll control and the take-off angle readout.
#include "Scripts/GameManager.h"
#include "Scripts/PlayerController.h"
#include "Scripts/PlayerControllerTest.h"
#include "platform/i18n/tr.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/key_finger_spots.h"
#include "scenes/arena/panel_style.h"

namespace arena {

void buildControlOverlay(pal::Object& canvas, GameManager& gm, PlayerControllerTest& diveControl) {
    // Shown when play begins.
    pal::Object& overlay = ui::element("Controls", &canvas, ui::stretched());
    overlay.setActive(false);
    gm.PlayerCtrlr = &overlay;

    // Hold to roll, above the water line, right of the flight: the press starts the rolling, the release or sliding off
    // the control stops it through the relay.
    // The caption in the size that keeps it inside the face's inner ring.
    pal::Button& roll = ui::button("RollButton", &overlay, {{1, 0}, {1, 0}, {-175, 560}, {270, 270}},
                                   sprites::roundFace(), style::kNeutral, N_("ROLL"), style::caption());
    PlayerController& relay = roll.object().addComponent<PlayerController>();
    roll.onPointerDown.push_back(ui::call(&gm, &GameManager::onClickRoll));
    roll.onPointerUp.push_back(ui::call(&relay, &PlayerController::MouseExit));
    roll.onPointerExit.push_back(ui::call(&relay, &PlayerController::MouseExit));

    // A key-held finger goes down on open sky to aim, and on the roll control
    // once the aim is over.
    pal::Object& sky = ui::element("SkySpot", &canvas, ui::centred({0, 40}, {10, 10}));
    KeyFingerSpots& spots = sky.addComponent<KeyFingerSpots>();
    spots.diveControl = &diveControl;
    spots.sky = &sky.addComponent<pal::FingerSpot>();
    spots.roll = &roll.object().addComponent<pal::FingerSpot>();
    spots.roll->setEnabled(false);

    // Over the cliff, left of the diver.
    pal::Object& readout = ui::element("AngleReadout", &overlay, {{0, 1}, {0, 1}, {135, -265}, {250, 100}});
    diveControl.Arrow = &ui::image("Arrow", &readout, ui::centred({-70, 0}, {90, 90}), sprites::arrowDark());
    diveControl.Degree = &ui::label("Degree", &readout, ui::centred({55, 0}, {150, 90}), pal::fill(pal::tr("{angle} \u00B0"), {{"angle", "0"}}),
                                    {58, pal::Color::black(), pal::TextAnchor::MiddleLeft, true});
    diveControl.ArrowSprite = {sprites::arrowLight(), sprites::arrowDark()};
}

}  // namespace arena
