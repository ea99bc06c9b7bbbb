#include "options.h"

#include <charconv>

namespace {
template <class T>
bool number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool size(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    return x != std::string::npos && number(s.substr(0, x), w) && number(s.substr(x + 1), h) && w > 0 && h > 0;
}
}  // namespace

const char* usageText() {
    return "Usage: palomerra [options]\n"
           "\n"
           "A one-finger cliff-diving game. With a display it opens a window; the\n"
           "mouse is the finger, Escape or Backspace is the back key, F11 toggles\n"
           "full screen.\n"
           "\n"
           "Keys (gamepad):\n"
           "  Space (A)             the finger: hold to aim, let go to jump; hold in the air to roll\n"
           "  Left/Right (stick, d-pad)  lean the take-off angle while holding Space\n"
           "  Tab, Shift+Tab, arrows (d-pad)  move the focus over a panel's buttons\n"
           "  Enter (A)             press the focused button\n"
           "  Escape, Backspace (B) back\n"
           "\n"
           "Options:\n"
           "  --headless            run without a window at a fixed frame time\n"
           "  --script FILE         play an automation script at the fixed frame time, see docs/automation.md\n"
           "  --dump FILE           write the scene tree and the store as JSON at the end of a headless run\n"
           "  --seed N              seed of the random source (default 1)\n"
           "  --fps N               headless frames per second (default 60)\n"
           "  --seconds S           headless: stop after S seconds (default 10 without a script)\n"
           "  --frames N            headless: stop after N frames\n"
           "  --scene NAME          start in scene NAME instead of the main menu\n"
           "  --data-dir DIR        where progress and pictures are kept (default: XDG data home)\n"
           "  --assets-dir DIR      the packaged assets folder\n"
           "  --window WxH          window size (default 540x960)\n"
           "  --safe-area X,Y,W,H   pretend the screen has this safe area (pixels)\n"
           "  --no-ads              show no advertisements\n"
           "  --quit-after-first-frame  quit once the first frame is shown (start-up timing)\n"
           "  --version             print the version and exit\n"
           "  --help                print this text and exit\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string v;
        // Takes the option's value; false (with the error set) when it is missing.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto bad = [&](const char* expected) {
            if (error.empty()) error = "bad " + arg + " '" + v + "' (expected " + expected + ")";
            return std::nullopt;
        };
        double s = 0;
        long n = 0;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--no-ads") {
            o.noAds = true;
        } else if (arg == "--quit-after-first-frame") {
            o.quitAfterFirstFrame = true;
        } else if (arg == "--seed") {
            if (!value(v) || !number(v, o.seed)) return bad("a whole number");
        } else if (arg == "--fps") {
            if (!value(v) || !number(v, o.fps) || o.fps <= 0 || o.fps > 1000) return bad("1 to 1000");
        } else if (arg == "--seconds") {
            if (!value(v) || !number(v, s) || s < 0) return bad("seconds");
            o.seconds = s;
        } else if (arg == "--frames") {
            if (!value(v) || !number(v, n) || n < 0) return bad("a frame count");
            o.frames = n;
        } else if (arg == "--window") {
            if (!value(v) || !size(v, o.windowWidth, o.windowHeight)) return bad("WxH");
        } else if (arg == "--safe-area") {
            if (!value(v)) return std::nullopt;
            o.safeArea = v;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (arg == "--assets-dir") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (arg == "--dump") {
            if (!value(o.dump)) return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return o;
}
