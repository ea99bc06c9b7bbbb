#pragma once
// The game's page in the browser: the WebGL canvas over the page, the game's
// drawing area fitted in it (render/letterbox.h),
// the first touch (or the mouse) as touch 0, Escape, Backspace and the
// browser's Back button as the back key, the page's visibility as the app
// going to the background and coming back, the mixer on Web Audio once the
// first touch allowed it, what the page's notch insets leave of the game's
// area as the screen's safe area, and the game paused (game time held, input
// blocked) while the page covers it (a phone held sideways). This header
// includes no emscripten header.
//
//   pal::web::Page page;
//   if (page.open(engine))
//       while (!pal::app::quitRequested()) engine.frame(page.waitForFrame());
//
// The program is built with Asyncify: waiting lets the browser run (draw,
// load pictures, deliver events) and resumes the loop where it stopped.
#include <functional>
#include <memory>

namespace pal {
class Engine;
}

namespace pal::web {

class Page {
public:
    Page();
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Installs the drawing, the screen size and the sound on `engine`, before
    // its first frame. False (logged) when the page has no WebGL.
    bool open(Engine& engine);
    // Waits for the browser's next animation frame, feeds the input that came
    // meanwhile to the engine and returns the real time since the last frame.
    float waitForFrame();
    // Lets the browser do its queued work without waiting for a frame (scripted
    // runs at their fixed frame time), then feeds input as waitForFrame does.
    void yieldToPage();
    // Tells the page that the program ended with `status` (scripts report
    // pass or fail this way).
    static void reportExit(int status);

    // The page was hidden (another tab, the phone's home button) or shown again.
    std::function<void(bool foreground)> onAppState;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pal::web
