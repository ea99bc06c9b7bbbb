#pragma once
// The desktop adapters of the platform services, installed on the program's engine.
struct Options;

// In a window the house advertisements, the system opener and the pictures
// folder serve; headless runs start no other program and show no overlays, so
// they keep the logging defaults (and no advertisements). Call after
// game::registerGame: the advertisements show the game's pictures.
void installDesktopServices(const Options& options, bool windowed);
