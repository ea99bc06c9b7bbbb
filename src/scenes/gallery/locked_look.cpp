/*
 * Reads the diver's stored flag every frame, so an unlock shows without a notification; the
 * padlock is switched only when its state disagrees.
 */
#include "scenes/gallery/locked_look.h"

#include "shared/StoreKeys.h"
#include "platform/store/prefs.h"

namespace gallery {

namespace {
const pal::Color kDimmed = pal::Color::hex(0x4a5566);
}

void LockedLook::LateUpdate() {
    const bool unlocked = pal::Prefs::GetInt(keys::Character(diver), 0) == 1;
    if (portrait) portrait->color = unlocked ? pal::Color::white() : kDimmed;
    if (padlock && padlock->activeSelf() == unlocked) padlock->setActive(!unlocked);
}

}  // namespace gallery
