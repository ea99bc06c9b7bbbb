#pragma once
// The desktop adapters of the platform services, installed on the program's engine.
struct Options;

void installDesktopServices(const Options& options);
