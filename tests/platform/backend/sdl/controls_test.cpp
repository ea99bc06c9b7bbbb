// The desktop's keys and gamepad buttons as the game knows them.
#include <gtest/gtest.h>

#include "platform/backend/sdl/controls.h"

using namespace pal;
using namespace pal::sdl;

TEST(SdlControls, KeysMapOntoTheGamesKeys) {
    struct Case {
        SDL_Keycode code;
        Uint16 mod;
        std::optional<Key> want;
    };
    // Shift matters for Tab alone: with Left it changes nothing. Escape, Backspace and the
    // system's back key all mean Back. Keys the game has no use for give nullopt instead of some
    // default key.
    for (const Case& c : {Case{SDLK_SPACE, 0, Key::Space}, Case{SDLK_RETURN, 0, Key::Enter},
                          Case{SDLK_KP_ENTER, 0, Key::Enter}, Case{SDLK_TAB, 0, Key::Tab},
                          Case{SDLK_TAB, KMOD_LSHIFT, Key::BackTab}, Case{SDLK_LEFT, KMOD_LSHIFT, Key::Left},
                          Case{SDLK_RIGHT, 0, Key::Right}, Case{SDLK_UP, 0, Key::Up}, Case{SDLK_DOWN, 0, Key::Down},
                          Case{SDLK_ESCAPE, 0, Key::Back}, Case{SDLK_BACKSPACE, 0, Key::Back},
                          Case{SDLK_AC_BACK, 0, Key::Back}, Case{SDLK_a, 0, std::nullopt},
                          Case{SDLK_F11, 0, std::nullopt}})
        EXPECT_EQ(keyFor(c.code, c.mod), c.want) << SDL_GetKeyName(c.code);
}

TEST(SdlControls, PadButtonsByPlaceAndTheStickWithADeadZone) {
    EXPECT_EQ(padButtonFor(SDL_CONTROLLER_BUTTON_A), PadButton::South);
    EXPECT_EQ(padButtonFor(SDL_CONTROLLER_BUTTON_B), PadButton::East);
    EXPECT_EQ(padButtonFor(SDL_CONTROLLER_BUTTON_DPAD_LEFT), PadButton::DpadLeft);
    EXPECT_EQ(padButtonFor(SDL_CONTROLLER_BUTTON_GUIDE), std::nullopt);
    EXPECT_EQ(stickFor(0), 0.0f);
    EXPECT_EQ(stickFor(8000), 0.0f) << "a resting stick drifts a little";
    EXPECT_FLOAT_EQ(stickFor(32767), 1.0f);
    // The raw range is lopsided, -32768 to 32767, yet both ends must give exactly full tilt.
    // Dividing by 32767 alone would take the left end slightly past -1.
    EXPECT_FLOAT_EQ(stickFor(-32768), -1.0f);
    EXPECT_GT(stickFor(16384), 0.0f);
    // Half the raw range gives less than half tilt, because travel is counted from the edge of the
    // dead zone. With an edge at 8000 it would be 8384 / 24767, about 0.34.
    EXPECT_LT(stickFor(16384), 0.5f);
}
