#pragma once
// The desktop program's window: a portrait window (of any shape the player
// makes it) that shows the game over its drawing area (render/letterbox.h), at
// the display's refresh rate; the left mouse button as touch 0,
// the keys the game plays with and the first game controller connected (see
// platform/input/keys.h), Escape, Backspace and the pad's B as the back key,
// F11 for full screen; the mixer on the sound card. This header includes no
// SDL, so the program needs none.
//
//   pal::sdl::Desktop desktop;
//   desktop.onAppState = [](bool foreground) { ... };
//   if (desktop.open(config, engine))
//       while (desktop.pumpEvents() && !pal::app::quitRequested()) {
//           engine.frame(dt);   // draws at the frame's drawing step
//           desktop.present();  // shows it
//       }
//
// Without a display, run headless and call installHeadlessPictures(engine) so
// that screen captures still get pictures.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pal {
class Engine;
}

namespace pal::sdl {

struct DesktopConfig {
    glm::ivec2 windowSize{540, 960};
    bool fullscreen = false;
    bool vsync = true;
    bool paced = true;  // without vsync, wait out the display's frame (benchmarks turn this off)
    bool sound = true;
};

// "WxH" (e.g. "720x1280") as a window size; nothing for anything else.
std::optional<glm::ivec2> parseWindowSize(std::string_view text);

class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Opens the window and installs its drawing, sound and screen size on
    // `engine`, before its first frame. False when there is no display (a
    // driver that shows nothing counts as none; see video_drivers.h), or when
    // a window cannot be made there (logged).
    // The engine may end before or after the desktop.
    bool open(const DesktopConfig& config, Engine& engine);
    // Handles the window's events and feeds input to the engine; false once
    // the window has been closed.
    bool pumpEvents();
    // Shows the frame drawn by the last Engine::frame.
    void present();

    // The window went to the background (minimised or hidden) or came back
    // (restored, shown again); focus changes do not count.
    std::function<void(bool foreground)> onAppState;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Screen captures and pixel reads for a run without a window: the frame is
// drawn off-screen when they ask for it.
void installHeadlessPictures(Engine& engine);

// Empty when at least one of the two faces can be used (the other then sets
// every text; font_files.h says where each is read from); else what is wrong
// with each, naming the files. Logs nothing.
std::string fontProblem();

}  // namespace pal::sdl
