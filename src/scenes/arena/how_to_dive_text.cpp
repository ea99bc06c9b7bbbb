#include "scenes/arena/how_to_dive_text.h"

#include "platform/input/input.h"

std::string HowToDiveText::jumpWords(pal::InputDevice device) {
    if (device == pal::InputDevice::Keyboard) return "Hold Space, then let go to jump";
    if (device == pal::InputDevice::Gamepad) return "Hold A, then let go to jump";
    return "Press, then lift to jump";
}

std::string HowToDiveText::rollWords(pal::InputDevice device) {
    if (device == pal::InputDevice::Keyboard) return "Hold Space in the air to flip";
    if (device == pal::InputDevice::Gamepad) return "Hold A in the air to flip";
    return "Hold ROLL in the air to flip";
}

void HowToDiveText::Update() {
    const pal::InputDevice device = pal::Input::lastDevice();
    for (auto [text, words] : {std::pair{jump.get(), jumpWords(device)}, std::pair{roll.get(), rollWords(device)}})
        if (text && text->text != words) text->text = std::move(words);
}
