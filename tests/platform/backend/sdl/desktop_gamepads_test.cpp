// The window's gamepads, with SDL's virtual controllers plugged in and out
// while it runs: the first one connected plays, the others are ignored until
// it goes, and then the next one still plugged in takes over.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/backend/sdl/desktop.h"

using namespace pal;

namespace {

struct SdlGamepads : ::testing::Test {
    Engine engine;
    sdl::Desktop desktop;

    void SetUp() override {
        // A driver asked for by name is used even though it shows nothing.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        // Its window never has the keyboard, and SDL drops a pad's events
        // for a window in the background.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        engine.registerScene("Empty", 0, [] {});
        engine.loadSceneNow("Empty");
        input().setKeyFingerRules({[] { return std::optional<glm::vec2>(glm::vec2{50, 50}); }, [] { return false; }});
        ASSERT_TRUE(desktop.open({{108, 192}, false, false, false}, engine));
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    }

    static int plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        return SDL_JoystickAttachVirtualEx(&desc);
    }
    static SDL_Joystick* handle(int deviceIndex) { return SDL_JoystickOpen(deviceIndex); }
    // Presses and lets go of the south button on one pad; whether the game saw it.
    bool southSeen(SDL_Joystick* pad) {
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
        frame();
        const bool seen = input().padHeld(PadButton::South);
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
        frame();
        return seen;
    }
    void frame() {
        desktop.pumpEvents();
        engine.frame(1.0f / 60.0f);
    }
    InputSystem& input() { return engine.ensureService<InputSystem>(); }
};

TEST_F(SdlGamepads, TheFirstConnectedPlaysAndTheNextTakesOverWhenItIsUnplugged) {
    const int first = plugIn();
    ASSERT_GE(first, 0) << SDL_GetError();
    SDL_Joystick* firstPad = handle(first);
    frame();
    const int second = plugIn();
    ASSERT_GE(second, 0) << SDL_GetError();
    SDL_Joystick* secondPad = handle(second);
    frame();

    EXPECT_TRUE(southSeen(firstPad)) << "plugged in while the game runs, the first plays";
    EXPECT_FALSE(southSeen(secondPad)) << "the second waits";

    // Unplugged while it holds the finger: the finger is cancelled, never
    // lifted (a lift would be a jump), though SDL lets go of its buttons first.
    SDL_JoystickSetVirtualButton(firstPad, SDL_CONTROLLER_BUTTON_A, 1);
    frame();
    ASSERT_TRUE(input().keyFingerHeld());
    SDL_JoystickClose(firstPad);
    SDL_JoystickDetachVirtual(first);
    for (int k = 0; k < 3; ++k) {
        frame();
        for (const Touch& t : input().touches()) EXPECT_NE(t.phase, TouchPhase::Ended) << "frame " << k;
    }
    EXPECT_FALSE(input().keyFingerHeld());
    EXPECT_FALSE(input().padHeld(PadButton::South)) << "an unplugged pad lets go";
    EXPECT_TRUE(southSeen(secondPad)) << "the one still plugged in takes over";

    SDL_JoystickClose(secondPad);
}

}  // namespace
