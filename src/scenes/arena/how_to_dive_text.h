#pragma once
// The tutorial's words for the jump and the roll name the controls the player
// is using: the finger and ROLL, Space, or the gamepad's A button. They follow
// whatever was used last, also while the panel is up.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/input/keys.h"
#include "platform/ui/text.h"

class HowToDiveText : public pal::Component {
public:
    pal::Handle<pal::Text> jump;
    pal::Handle<pal::Text> roll;

    static std::string jumpWords(pal::InputDevice device);
    static std::string rollWords(pal::InputDevice device);

    void Update() override;
};
