/*
 * Swaps two finger spots in LateUpdate; a missing dive control counts as aiming, favouring the
 * sky.
 */
#include "scenes/arena/key_finger_spots.h"

#include "Scripts/PlayerControllerTest.h"

void KeyFingerSpots::LateUpdate() {
    const bool aiming = !diveControl || diveControl->ismouseDown;
    if (sky && sky->enabled() != aiming) sky->setEnabled(aiming);
    if (roll && roll->enabled() == aiming) roll->setEnabled(!aiming);
}
