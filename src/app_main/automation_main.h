#pragma once
// The program's automation: --script plays a script against the running game,
// --dump writes the scene tree and the store when the run ends.
#include <optional>

#include "platform/automation/script.h"
#include "platform/automation/script_runner.h"

struct Options;
namespace pal {
class Engine;
}

// Reads and parses --script before the game starts. Nothing (with the reason
// or each bad line printed) when it cannot be read or has bad lines: the
// program then exits with status 2.
std::optional<pal::automation::ParsedScript> readScript(const Options& options);

// Plays the script with `step` running each frame (a headless frame of 1 / --fps
// when empty), then writes --dump when asked. Returns the exit status: 0 when
// every line passed, 1 when one failed (its message names the line).
int playScript(pal::Engine& engine, const Options& options, const pal::automation::ParsedScript& script,
               pal::automation::FrameStep step = {});

#ifdef PALOMERRA_HAVE_SDL
namespace pal::sdl {
class Desktop;
}
// Plays --script in the open window: each frame polls the window, runs at the
// fixed frame time of --fps (so a script gives the same result as headless)
// and is shown. Closing the window ends the run.
int playScriptInWindow(pal::sdl::Desktop& desktop, pal::Engine& engine, const Options& options,
                       const pal::automation::ParsedScript& script);
#endif

// Writes --dump when it was asked for; false when it could not be written.
bool writeDumpIfAsked(pal::Engine& engine, const Options& options);
