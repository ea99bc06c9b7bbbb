#pragma once
// Which of SDL's video drivers may open the game's window. SDL falls back to
// its "offscreen" and "dummy" drivers when nothing else starts, and a window
// there is one nobody sees: without a display the game must say so and run
// headless instead. A driver the player names in SDL_VIDEODRIVER is always
// taken as asked.
#include <string>
#include <vector>

namespace pal::sdl {

// The drivers worth trying, in SDL's order, as the comma-separated list that
// SDL's video-driver hint takes; empty when none can show a window. Wayland is
// left out when it cannot be reached (no runtime folder and no socket path),
// since probing it then only prints an error of its own.
std::string displayDrivers(const std::vector<std::string>& compiledIn, bool waylandReachable);

// The same for this process: SDL's compiled-in drivers and the environment.
std::string displayDriversHere();

// Whether the player chose a video driver through SDL_VIDEODRIVER.
bool videoDriverAsked();

}  // namespace pal::sdl
