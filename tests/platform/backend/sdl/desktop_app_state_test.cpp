// Which window events count as the app going to the background and coming
// back: minimising or hiding the window and restoring it, not a change of
// focus. Played on SDL's dummy video driver, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/backend/sdl/desktop.h"

namespace {

struct DesktopAppState : ::testing::Test {
    pal::Engine engine;
    pal::sdl::Desktop desktop;
    std::vector<bool> reported;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        pal::sdl::DesktopConfig config;
        config.sound = false;
        config.vsync = false;
        ASSERT_TRUE(desktop.open(config, engine));
        desktop.onAppState = [this](bool foreground) { reported.push_back(foreground); };
        engine.registerScene("S", 0, [] {});
        engine.loadSceneNow("S");
        engine.ensureService<pal::InputSystem>();
    }
    void window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        desktop.pumpEvents();
    }
};

TEST_F(DesktopAppState, OnlyMinimisingOrHidingAndRestoringAreBackgroundAndForeground) {
    window(SDL_WINDOWEVENT_HIDDEN);  // a window being mapped, before its first frame
    window(SDL_WINDOWEVENT_SHOWN);
    EXPECT_TRUE(reported.empty()) << "opening the window is no trip to the background";
    engine.frame(1.0f / 60);
    desktop.present();

    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(reported.empty()) << "alt-tab or a notification is no trip to the background";

    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_HIDDEN);
    window(SDL_WINDOWEVENT_SHOWN);
    EXPECT_EQ(reported, (std::vector<bool>{false, true, false, true}));
}

TEST_F(DesktopAppState, LosingFocusStillLetsGoOfAHeldButton) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 100;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    desktop.pumpEvents();
    engine.frame(1.0f / 60);
    ASSERT_TRUE(pal::Input::GetMouseButton(0));
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.frame(1.0f / 60);
    EXPECT_TRUE(pal::Input::GetMouseButtonUp(0));
    EXPECT_EQ(pal::Input::GetTouch(0).phase, pal::TouchPhase::Canceled);
    EXPECT_TRUE(reported.empty());
}

}  // namespace
