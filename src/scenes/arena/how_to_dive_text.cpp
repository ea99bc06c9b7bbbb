/*
 * Picks the jump and roll sentences for the last used device each frame and puts their
 * translations into the two labels.
 */
#include "scenes/arena/how_to_dive_text.h"

#include "platform/i18n/tr.h"
#include "platform/input/input.h"

// Returns the untranslated key, which Update translates; a device that is neither keyboard nor
// gamepad gets the touch words.
std::string HowToDiveText::jumpWords(pal::InputDevice device) {
    if (device == pal::InputDevice::Keyboard) return N_("Hold Space, then let go to jump");
    if (device == pal::InputDevice::Gamepad) return N_("Hold A, then let go to jump");
    return N_("Press, then lift to jump");
}

std::string HowToDiveText::rollWords(pal::InputDevice device) {
    if (device == pal::InputDevice::Keyboard) return N_("Hold Space in the air to flip");
    if (device == pal::InputDevice::Gamepad) return N_("Hold A in the air to flip");
    return N_("Hold ROLL in the air to flip");
}

void HowToDiveText::Update() {
    const pal::InputDevice device = pal::Input::lastDevice();
    // An unset label is skipped, and a text that already matches is not assigned again.
    for (auto [text, words] : {std::pair{jump.get(), jumpWords(device)}, std::pair{roll.get(), rollWords(device)}})
        if (std::string shown = pal::tr(words); text && text->text != shown) text->text = std::move(shown);
}
