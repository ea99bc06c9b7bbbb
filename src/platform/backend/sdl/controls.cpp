/*
 * Stateless translation of SDL's key, button and axis values into the engine's input values. An
 * empty result tells the event handling in desktop.cpp to send nothing on.
 */
#include "platform/backend/sdl/controls.h"

#include <algorithm>
#include <cmath>

namespace pal::sdl {

std::optional<Key> keyFor(SDL_Keycode code, Uint16 modifiers) {
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return modifiers & KMOD_SHIFT ? Key::BackTab : Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return Key::Back;
        default: return std::nullopt;
    }
}

std::optional<PadButton> padButtonFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

float stickFor(Sint16 value) {
    constexpr float kDeadZone = 0.25f;
    // The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
    const float v = std::clamp(float(value) / 32767.0f, -1.0f, 1.0f);
    // Taking the dead zone off first lets the output grow from 0 at its edge instead of jumping to
    // 0.25: a raw 20479 is about 0.625, which gives (0.625 - 0.25) / 0.75 = 0.5. The sign lost in
    // abs() comes back through copysign.
    return std::abs(v) < kDeadZone ? 0.0f : std::copysign((std::abs(v) - kDeadZone) / (1 - kDeadZone), v);
}

}  // namespace pal::sdl
