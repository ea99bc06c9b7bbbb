/*
 * Turns argv into an Options value with CLI11. describe ties each option to a field of one Options
 * object, and both parseOptions and usageText go through it, so the help text and the parser
 * cannot drift apart. Plain values are bound directly, some with a validator; values with a form
 * of their own go through callbacks that throw CLI::ValidationError. parseOptions turns what is
 * thrown into an empty result and a message.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {
// Both limits fit a 32-bit long, and so does the frame count playScript works out: 1'000'000
// seconds at 1000 fps are 10^9 frames.
constexpr long kMaxFrames = 100'000'000;
constexpr double kMaxSeconds = 1'000'000.0;
constexpr int kMaxPixels = 16384;

// One whole number and nothing else; "3junk", "", "+3" and "3.0" are not.
bool whole(std::string_view s, int& out) {
    // from_chars skips no blanks, takes no plus sign and reports overflow in `ec`; comparing `end`
    // catches trailing text. A minus sign passes, so callers check the range themselves. `out` may
    // be written even on failure: "3junk" stores 3 and returns false.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// A language code as locales and browsers write them: "de", "pt_BR", "zh-Hans-CN", "de_DE.UTF-8".
bool languageCode(std::string_view s) {
    // Checks length and characters only, not whether such a language exists. Refusing the empty
    // code also makes a list like "de,,fr" fail in --system-languages.
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.' || c == '@'))
            return false;
    return true;
}

// Empty parts are kept, so n separators give n + 1 parts: "540x" gives "540" and "", and "" gives
// one empty part. The callers' count checks rely on this. The parts are views into `s`, whose text
// must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (size_t at = 0;;) {
        const size_t next = s.find(sep, at);
        parts.push_back(s.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) return parts;
        // With the separator as the last character `at` equals the size here, which substr still
        // accepts and answers with an empty part.
        at = next + 1;
    }
}

// A finite number from `lo` to `hi`. A range check alone lets NaN through,
// since it compares false with both ends.
CLI::Validator finiteIn(double lo, double hi) {
    const std::string range = CLI::detail::to_string(lo) + " to " + CLI::detail::to_string(hi);
    // A validator returns an empty string to accept and a message to refuse. The range text is
    // captured by value because the validator outlives this call. The empty description at the end
    // keeps the help from showing a range of its own.
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            // strtod stops at the first character it cannot use, so "5s" leaves `end` short of the
            // end and fails. "1e999" overflows to infinity, which isfinite refuses.
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < lo || v > hi)
                return "'" + text + "' is not a number from " + range;
            return {};
        },
        "");
}

// A given option needs a value: an empty one ("--data-dir ''") would
// otherwise read as not given and quietly pick the default.
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "an empty value is not allowed" : std::string(); }, "");

// "Usage:" first, then what the game is, then the options: the layout a
// manual page generator reads as synopsis, description and options.
class HelpLayout : public CLI::Formatter {
public:
    // CLI11 would print the description ahead of the usage line; it is emptied here because
    // make_usage adds it after that line, and it would otherwise appear twice.
    std::string make_description(const CLI::App*) const override { return {}; }
    std::string make_usage(const CLI::App* app, std::string name) const override {
        return CLI::Formatter::make_usage(app, std::move(name)) + "\n" + app->get_description() + "\n";
    }
};

// The bindings and callbacks keep references to `o`, so it must stay alive and in place until
// parsing is done.
void describe(CLI::App& app, Options& o) {
    app.formatter(std::make_shared<HelpLayout>());
    // These statuses are returned by main, play and the script code, so a change there needs a
    // change here.
    app.footer(
        "Exit status: 0 when the run (or the script) ended well; 1 when a script line\n"
        "failed (or was cut short by --seconds or --frames) or a file could not be\n"
        "written; 2 for a bad option (an empty value too), a script that cannot be\n"
        "read, a headless run whose data folder cannot hold progress, or packaged\n"
        "fonts of which neither can be used; 3 when the game is already running with\n"
        "the data folder, or its lock file cannot be made; 4 when progress could not\n"
        "be saved at quit (a full disk, say).");
    app.description(
        "A one-finger cliff-diving game. With a display it opens a window; the\n"
        "mouse is the finger, Escape or Backspace is the back key, F11 toggles\n"
        "full screen.\n"
        "\n"
        "Keys (gamepad):\n"
        "  Space (A)                    the finger: hold to aim, let go to jump; hold in the air to roll\n"
        "  Left, Right (stick, d-pad)   lean the take-off angle while holding Space\n"
        "  Tab, Shift+Tab, arrows (d-pad)  move the focus over a panel's buttons\n"
        "  Enter (A)                    press the focused button\n"
        "  Escape, Backspace (B)        back");
    app.set_help_flag("-h,--help", "print this text and exit");
    // Has to follow app.formatter above: set earlier, the width would go to the formatter that
    // HelpLayout replaces.
    app.get_formatter()->column_width(30);
    // As before the parser was CLI11: an option given twice keeps its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Options copy the defaults when they are added, so the additions must come after the policy
    // is set.
    app.add_flag("--headless", o.headless, "run without a window at a fixed frame time");
    app.add_option("--script", o.script, "play an automation script at the fixed frame time, see docs/automation.md")
        ->type_name("FILE")
        ->check(kNotEmpty);
    app.add_option("--dump", o.dump, "write the scene tree and the store as JSON at the end of a headless run")
        ->type_name("FILE.json")
        ->check(kNotEmpty);
    app.add_option_function<std::string>(
           "--seed",
           [&o](const std::string& text) {
               // The seed is unsigned, so from_chars refuses "-1", and 2^64 fails as out of range.
               // "12x" does store 12 before the throw, but parseOptions then drops the whole
               // object.
               const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), o.seed);
               if (ec != std::errc() || end != text.data() + text.size() || text.empty())
                   throw CLI::ValidationError("--seed", "'" + text + "' is not a whole number from 0 to " +
                                                            std::to_string(UINT64_MAX));
           },
           "seed of the random source (default 1)")
        ->type_name("N");
    // The lower bound of 1 also protects the divisions 1 / fps made for the frame time. The
    // range's own description is blanked because the help text already gives it.
    app.add_option("--fps", o.fps, "headless frames per second, 1 to 1000 (default 60)")
        ->type_name("N")
        ->check(CLI::Range(1, 1000).description(""));
    app.add_option("--seconds", o.seconds,
                   "headless: stop after S seconds (default 10 without a script; a script not done by then fails)")
        ->type_name("S")
        ->check(finiteIn(0.0, kMaxSeconds));
    app.add_option("--frames", o.frames, "headless: stop after N frames")
        ->type_name("N")
        ->check(CLI::Range(0L, kMaxFrames).description(""));
    app.add_option("--scene", o.scene, "start in scene NAME instead of the main menu")->type_name("NAME")->check(kNotEmpty);
    app.add_option("--data-dir", o.dataDir, "where progress and pictures are kept (default: XDG data home)")
        ->type_name("DIR")
        ->check(kNotEmpty);
    app.add_option("--assets-dir", o.assetsDir, "the packaged assets folder")->type_name("DIR")->check(kNotEmpty);
    app.add_option_function<std::string>(
           "--window",
           [&o](const std::string& text) {
               // "540x960" splits into two parts that give w = 540 and h = 960; "540x960x1" has
               // three and is refused. The fields are set only once both numbers have passed.
               const auto parts = split(text, 'x');
               int w = 0, h = 0;
               if (parts.size() != 2 || !whole(parts[0], w) || !whole(parts[1], h) || w <= 0 || h <= 0 ||
                   w > kMaxPixels || h > kMaxPixels)
                   throw CLI::ValidationError("--window", "'" + text + "' is not WxH with W and H from 1 to " +
                                                              std::to_string(kMaxPixels));
               o.windowWidth = w;
               o.windowHeight = h;
               o.windowGiven = true;
           },
           "window size (default 540x960); headless, the screen a window of that size would show "
           "(default 1080x1920)")
        ->type_name("WxH");
    app.add_option_function<std::string>(
           "--safe-area",
           [&o](const std::string& text) {
               const auto parts = split(text, ',');
               int v[4] = {};
               bool ok = parts.size() == 4;
               // `ok` is tested before parts[i] is read, so a list of the wrong length is never
               // indexed, and the loop ends at the first bad number. X and Y may be 0; W and H are
               // checked for that below.
               for (size_t i = 0; ok && i < 4; ++i) ok = whole(parts[i], v[i]) && v[i] >= 0 && v[i] <= kMaxPixels;
               if (!ok || v[2] == 0 || v[3] == 0)
                   throw CLI::ValidationError("--safe-area", "'" + text +
                                                                 "' is not X,Y,W,H: four whole numbers of pixels "
                                                                 "from 0 to " +
                                                                 std::to_string(kMaxPixels) +
                                                                 ", W and H at least 1");
               // The conversion to float is exact, as whole numbers up to 16384 fit its precision.
               // Whether the area lies inside the screen is checked later, once the screen's size
               // is known.
               o.safeArea = pal::ScreenRect{float(v[0]), float(v[1]), float(v[2]), float(v[3])};
           },
           "pretend the screen has this safe area (pixels)")
        ->type_name("X,Y,W,H");
    app.add_flag("--no-ads", o.noAds, "show no advertisements");
    app.add_option_function<std::string>(
           "--lang",
           [&o](const std::string& text) {
               if (!languageCode(text))
                   throw CLI::ValidationError("--lang", "'" + text + "' is not a language code such as de or pt_BR");
               o.language = text;
           },
           "show the game in this language (de, pt_BR, ...; one not shipped shows English)")
        ->type_name("CODE");
    app.add_option_function<std::string>(
           "--system-languages",
           [&o](const std::string& text) {
               const auto codes = split(text, ',');
               if (codes.size() > 32 || !std::all_of(codes.begin(), codes.end(), languageCode))
                   throw CLI::ValidationError("--system-languages", "'" + text + "' is not a list of language codes");
               // Copies the codes into strings, since the views point into `text`, and keeps their
               // order, which is the order of preference.
               o.systemLanguages.assign(codes.begin(), codes.end());
           },
           "the languages the system asks for, most wanted first (the browser's page gives them)")
        ->type_name("CODE,...");
    app.add_flag("--quit-after-first-frame", o.quitAfterFirstFrame, "quit once the first frame is shown (start-up timing)");
    app.add_flag("--version", o.version, "print the version and exit");
}
}  // namespace

std::string usageText() {
    // Serves only as a target for describe to bind to; nothing is parsed into it.
    Options o;
    CLI::App app{"", "palomerra"};
    describe(app, o);
    return app.help();
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Naming the app here keeps argv[0] out of the usage line.
    CLI::App app{"", "palomerra"};
    describe(app, o);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it must be caught first; otherwise --help would
        // end as a bad option.
        o.help = true;
    } catch (const CLI::ParseError& e) {
        // Validation errors carry the option's name in front of the message. Whatever was already
        // stored in `o` is dropped with it.
        error = e.what();
        return std::nullopt;
    }
    return o;
}
