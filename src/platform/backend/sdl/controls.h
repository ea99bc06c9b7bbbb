#pragma once
// SDL's key codes and game-controller buttons as the engine's keys and
// buttons. SDL names a controller's buttons by their place on an Xbox-style
// pad, so A is the south button and B the east one on any pad.
#include <SDL.h>

#include <optional>

#include "platform/input/keys.h"

namespace pal::sdl {

// None for a key the game does not use. Tab with Shift held is BackTab.
std::optional<Key> keyFor(SDL_Keycode code, Uint16 modifiers);
std::optional<PadButton> padButtonFor(Uint8 button);
// The left stick's raw value with a dead zone around its rest, scaled to
// reach 1 at the rim: -1 (left) to 1 (right).
float stickFor(Sint16 value);

}  // namespace pal::sdl
