#include "platform/backend/sdl/video_drivers.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace pal::sdl {
namespace {
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Drivers that never show a window to a person ("evdev" is input only).
bool invisible(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }
}  // namespace

std::string displayDrivers(const std::vector<std::string>& compiledIn, bool waylandReachable) {
    std::string list;
    for (const std::string& d : compiledIn) {
        if (invisible(d) || (d == "wayland" && !waylandReachable)) continue;
        list += (list.empty() ? "" : ",") + d;
    }
    return list;
}

std::string displayDriversHere() {
    std::vector<std::string> compiled;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (const char* name = SDL_GetVideoDriver(i)) compiled.emplace_back(name);
    // The client library finds the compositor's socket in the runtime folder,
    // or at an absolute path given in WAYLAND_DISPLAY.
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    const bool reachable = set("XDG_RUNTIME_DIR") || (socket && socket[0] == '/');
    return displayDrivers(compiled, reachable);
}

bool videoDriverAsked() { return set("SDL_VIDEODRIVER"); }

}  // namespace pal::sdl
