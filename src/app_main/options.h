#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/screen.h"

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool noAds = false;
    bool quitAfterFirstFrame = false;  // start-up measurements: quit once a frame is shown
    uint64_t seed = 1;
    int fps = 60;
    std::optional<double> seconds;  // headless: stop after this much game time
    std::optional<long> frames;     // headless: stop after this many frames
    int windowWidth = 540;
    int windowHeight = 960;
    // Whether --window was given: a headless run then draws a screen of that shape.
    bool windowGiven = false;
    std::optional<pal::ScreenRect> safeArea;  // in screen pixels, whole numbers
    std::string dataDir;
    std::string assetsDir;
    std::string script;
    std::string dump;
    std::string scene;  // start in this scene instead of the main menu
    std::string language;                      // --lang: show this language; empty: the player's or the system's
    std::vector<std::string> systemLanguages;  // --system-languages: the browser's list (the page passes it)
};

// Parses argv. Every number is checked to be finite and in its range; on a bad
// option returns nothing and fills `error` with a message naming the option.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
// The --help text: a description, a "Usage:" line and one line per option.
std::string usageText();
