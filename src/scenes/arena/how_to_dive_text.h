#pragma once
// The tutorial's text names the controls the player is using: the finger and
// ROLL, Space and the arrow keys, or the gamepad's A button and stick. It
// follows whatever was used last, also while the panel is up.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/input/keys.h"
#include "platform/ui/text.h"

class HowToDiveText : public pal::Component {
public:
    pal::Handle<pal::Text> body;

    static std::string textFor(pal::InputDevice device);

    void Update() override;
};
