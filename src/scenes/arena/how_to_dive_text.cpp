/*
 * Joins a paragraph on the controls of one device to the shared rules, and changes the text on
 * screen when the player changes device. Update polls the last device used and gets the matching
 * string from textFor. That method keeps no state, so the tutorial panel also calls it directly
 * for its first text.
 */
#include "scenes/arena/how_to_dive_text.h"

#include "platform/input/input.h"

namespace {
constexpr const char* kByFinger =
    "Drag sideways to set your take-off angle, then lift your finger to run and jump.\n\n"
    "Hold ROLL while you fly to somersault. Every turn you start counts as a flip.\n\n";
constexpr const char* kByKeys =
    "Hold Space, lean with Left or Right to set your take-off angle, then let go to run and jump.\n\n"
    "Hold Space while you fly to somersault. Every turn you start counts as a flip.\n\n";
constexpr const char* kByGamepad =
    "Hold A, lean with the stick or the d-pad to set your take-off angle, then let go to run and jump.\n\n"
    "Hold A while you fly to somersault. Every turn you start counts as a flip.\n\n";
constexpr const char* kRules =
    "Meet the water with the part your dive asks for: Head or Legs.\n\n"
    "Control A or B: enter flat. Chest first for Head, thighs first for Legs.\n"
    "Control C: any entry will do.\n\n"
    "Miss a target and you get one more try from a higher cliff.";
}  // namespace

std::string HowToDiveText::textFor(pal::InputDevice device) {
    // Whatever is neither keyboard nor gamepad gets the finger text, None included, so there is
    // something to read before the first input.
    const char* controls = device == pal::InputDevice::Keyboard  ? kByKeys
                           : device == pal::InputDevice::Gamepad ? kByGamepad
                                                                 : kByFinger;
    return std::string(controls) + kRules;
}

void HowToDiveText::Update() {
    pal::Text* text = body.get();
    if (!text) return;
    std::string wanted = textFor(pal::Input::lastDevice());
    // Compared first, so the label is written only when the device text really changes.
    if (text->text != wanted) text->text = std::move(wanted);
}
