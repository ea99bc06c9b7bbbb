// Prints bench/run's table from the results of one run: Google Benchmark's
// JSON files, GoogleTest's JSON report of the level solvability search and
// bench/run's package size.
//   bench_table RESULT.json...
// Each figure is shown with its reference from the same run, their ratio and
// the target; the last line says which targets were not met.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

// About 16.67 ms. It is the reference of the rows whose `reference` is null, and a quarter of it,
// about 4.17 ms, is the second limit of the large drawn frames. The target texts in kRows repeat
// these numbers by hand, so a change here has to be made there too.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Every figure by name: benchmark names (aggregates as "<name>_median"),
// benchmark counters as "<name>:<counter>", the search as "solvability:*".
std::map<std::string, double> g_figures;

// Brings benchmark times to one unit so that two figures can be divided whatever unit each was
// reported in: 250 "us" becomes 0.25. Any other unit, "ms" included, passes through unchanged.
double toMs(double value, const std::string& unit) {
    if (unit == "ns") return value / 1e6;
    if (unit == "us") return value / 1e3;
    if (unit == "s") return value * 1e3;
    return value;
}

// "Startup/palomerra/iterations:5/repeats:5/manual_time" is "Startup/palomerra",
// ".../repeats:3/process_time/real_time" the same without its timers' names.
std::string family(const std::string& runName) {
    std::string out;
    size_t start = 0;
    // With `<=` the part after the last slash is handled too; the loop ends because `start` then
    // becomes one more than the length. An empty name gives an empty result.
    while (start <= runName.size()) {
        // find returns npos, the largest size_t, when no slash is left, so min turns it into the
        // end of the string.
        const size_t end = std::min(runName.find('/', start), runName.size());
        const std::string part = runName.substr(start, end - start);
        // A part with a colon is a setting of the run, such as "repeats:3", and is dropped. A
        // window size has no colon and stays: "Drawn/MainMenuIntro/540x960/repeats:3/real_time"
        // becomes "Drawn/MainMenuIntro/540x960".
        if (part.find(':') == std::string::npos && part != "manual_time" && part != "real_time" &&
            part != "process_time")
            out += (out.empty() ? "" : "/") + part;
        start = end + 1;
    }
    return out;
}

void readBenchmarks(const json& doc) {
    for (const auto& b : doc["benchmarks"]) {
        // For an aggregate, "name" already ends in the aggregate's name while "run_name" does not,
        // so "run_name" is preferred and the suffix is added below.
        std::string name = family(b.value("run_name", b.value("name", "")));
        if (b.contains("aggregate_name")) {
            // Of a benchmark's aggregates only the median becomes a figure; the mean and the
            // measures of spread are passed over.
            if (b["aggregate_name"] != "median") continue;
            name += "_median";
        }
        // Stored in ms, whatever the benchmark's own unit. A later entry with the same name
        // replaces an earlier one.
        g_figures[name] = toMs(b.value("real_time", 0.0), b.value("time_unit", "ns"));
        // User counters sit beside the standard fields.
        if (b.contains("peak_rss_MiB")) g_figures[name + ":peak_rss_MiB"] = b["peak_rss_MiB"].get<double>();
    }
}

// bench/run's {"package": {"MiB": ...}}.
void readPackage(const json& doc) {
    // A package object without "MiB" stores nothing, and its row is then printed as not measured.
    if (doc["package"].contains("MiB")) g_figures["package:MiB"] = doc["package"]["MiB"].get<double>();
}

void readTestReport(const json& doc) {
    for (const auto& suite : doc["testsuites"])
        for (const auto& test : suite["testsuite"]) {
            // One instance of the search per condition: "Conditions/LevelSolvability".
            const std::string suiteName = suite.value("name", "");
            // Matching the end of the name accepts the search under any instantiation prefix and
            // leaves out the report's other suites.
            if (!suiteName.ends_with("LevelSolvability")) continue;
            const std::string time = test.value("time", "0s");
            // GoogleTest writes a duration with its unit, so the last character is cut off before
            // the conversion: "7.25s" gives 7.25. This figure stays in seconds and does not go
            // through toMs.
            g_figures["solvability:seconds"] = std::stod(time.substr(0, time.size() - 1));
            // A value a test records about itself is written to the report as a string, hence the
            // conversion from text.
            if (test.contains("simulated_seconds"))
                g_figures["solvability:simulated"] = std::stod(test["simulated_seconds"].get<std::string>());
            // Set by any failed instance and not cleared by one that passes. Only its presence is
            // tested later, not its value.
            if (test.contains("failures")) g_figures["solvability:failed"] = 1;
        }
}

// Looks a figure up without adding it to the map, as operator[] would, and so keeps a figure that
// was not measured apart from one that is 0.
std::optional<double> figure(const std::string& name) {
    auto it = g_figures.find(name);
    return it == g_figures.end() ? std::nullopt : std::optional<double>(it->second);
}

// One line of the table. When both limits are set, both must hold; when both are 0 the row only
// informs. The limits are what main checks, while `target` is just printed, so the two must be
// changed together.
struct Row {
    // The label in the first column, not a key of g_figures.
    const char* figure;
    const char* ours;       // a figure name
    const char* reference;  // a figure name, or null for the frame budget
    const char* unit;       // how ours and the reference are shown
    double maxRatio;        // the target as a ratio (0: none)
    double maxOurs;         // the target on ours itself, in `unit` (0: none)
    const char* target;     // the target in words, as the table prints it
    const char* known = nullptr;  // what is known to keep it from its target (docs/performance.md)
};

// These texts are printed between "Why: " and ". See docs/performance.md.", so they start in lower
// case and have no full stop at the end. Rows kept from their target by the same cause share one
// text.
constexpr const char* kStartupWork =
    "before its first frame the game reads its level table, store and fonts and draws textured, blended pictures, "
    "for which Mesa's software renderer compiles more shader code than for the bare window's clear";
constexpr const char* kMemoryWork =
    "over a window that draws one triangle (which already pays Mesa's software renderer for drawing at all), the "
    "game adds the font, SQLite, PNG, WebP and sound libraries, its own code, its textures and its objects";
constexpr const char* kDrawWork =
    "under Xvfb every pixel is drawn on the CPU by Mesa's llvmpipe, where a change of texture or blend between "
    "draws costs about 35 us and, at 1080 x 1920, a screen of pixels about 0.5 ms written opaque, 1 ms blended "
    "and 2 ms sampled from a texture; the arena covers the screen about 1.8 times, and the count-up's result "
    "panel, translucent, adds most of a screen of blended pixels and a new text each frame";
// For the rows that compare the landscape window with the portrait one: 1920 x 1080 and 1080 x
// 1920 are both 2,073,600 pixels, so only the wider view differs.
constexpr const char* kWiderWork =
    "a landscape window shows more of the world at the sides, drawn with the same meshes, and the drawn frames "
    "move by several per cent from run to run on a loaded machine";
// The installed program with its assets (stripped) as it was with no cooked
// assets, measured once: the reference for the package row.
constexpr double kPackageBeforeMiB = 2.80;

// "The next row" relies on the order of kRows: the brotli row has to stay directly below the row
// that uses this text.
constexpr const char* kWebFirstVisitWork =
    "a server that sends the files as they are sends the program uncompressed: the next row is what brotli would "
    "send";
constexpr const char* kWebStartupWork =
    "before its first frame the page fetches and compiles the game's WebAssembly (Asyncify's instrumentation "
    "makes it large), fetches its data and fonts, reads its storage, synthesises its sounds and builds the first scene";
constexpr const char* kWebFrameWork =
    "the page's frame includes drawing it (WebGL in software under headless Chromium); the desktop's headless "
    "figure draws nothing";

// The sizes in this text are fixed and do not follow the measured package; they add up to 3.6 MiB,
// against the row's limit of 4.
constexpr const char* kPackageWork =
    "the fonts are the system's (fonts-dejavu-core), the sounds compressed and the pictures packed as small as "
    "PNG goes; what is left is the program (2.0 MiB), the cooked pictures (1.1 MiB) and sounds (0.5 MiB)";

// Printed in this order. The names must match the keys of g_figures exactly: benchmarks that
// report only aggregates need "_median", and a counter comes after that, as in
// "Startup/palomerra_median:peak_rss_MiB". A name that matches nothing shows as not measured.
const Row kRows[] = {
    {"Main menu intro, per frame", "MainMenuIntro", nullptr, "ms", 0.01, 0, "< 1 % of the 16.7 ms budget"},
    {"Gallery carousel glide, per frame", "GalleryCarouselGlide", nullptr, "ms", 0.01, 0, "< 1 % of the 16.7 ms budget"},
    {"Arena rolling flight, per frame", "ArenaRollingFlight", nullptr, "ms", 0.01, 0, "< 1 % of the 16.7 ms budget"},
    {"Arena coin reward, per frame", "ArenaCoinReward", nullptr, "ms", 0.01, 0, "< 1 % of the 16.7 ms budget"},
    {"Dive recording, per frame of flight", "DiveRecordingFrame", nullptr, "ms", 0.01, 0, "< 1 % of the 16.7 ms budget"},
    {"Level scene start (table read, parsed)", "LevelSceneStart", nullptr, "ms", 0, 2.0, "< 2 ms"},
    {"Store read vs hash-map read", "StoreRead", "HashMapRead", "ns", 0, 0, "(none)"},
    {"Store unchanged write vs hash-map write", "StoreUnchangedWrite", "HashMapWrite", "ns", 3.0, 0, "<= 3x"},
    {"Store changed write + commit vs SQLite write", "StoreChangedWriteWithCommit", "SqliteDirectWrite", "us", 0, 0,
     "(none)"},
    {"Solvability search, 101 levels x 2 dive types", "solvability:seconds", "solvability:budget", "s", 1.0, 0,
     "< 10 s on one core"},
    {"Start-up to the first shown frame", "Startup/palomerra_median", "Startup/minimal_sdl_window_median", "ms", 1.3, 0,
     "<= 1.3x", kStartupWork},
    {"Browser first visit, bytes over the wire as served", "WebFirstVisit", "WebFirstVisitTarget", "KiB", 1.0, 0,
     "<= 800 KiB", kWebFirstVisitWork},
    {"Browser first visit if sent with brotli", "WebFirstVisitBrotli", "WebFirstVisitTarget", "KiB", 0, 0, "(none)"},
    {"Browser start-up to the first frame vs a bare WebGL page", "WebStartup/palomerra_median",
     "WebStartup/bare_canvas_median", "ms", 2.0, 0, "<= 2x", kWebStartupWork},
    {"Browser main menu intro, per frame, vs the desktop's", "WebMainMenuIntro", "MainMenuIntro", "ms", 0, 0,
     "(none)", kWebFrameWork},
    {"Peak memory at start-up vs a window drawing one triangle", "Startup/palomerra_median:peak_rss_MiB",
     "Startup/minimal_sdl_window_one_triangle_median:peak_rss_MiB", "MiB", 1.15, 0, "<= 1.15x", kMemoryWork},
    {"Drawn frame, main menu intro, 540x960", "Drawn/MainMenuIntro/540x960_median", "BareClearPresent/540x960_median",
     "ms", 3.0, 0, "<= 3x", kDrawWork},
    {"Drawn frame, gallery glide, 540x960", "Drawn/GalleryCarouselGlide/540x960_median",
     "BareClearPresent/540x960_median", "ms", 3.0, 0, "<= 3x", kDrawWork},
    {"Drawn frame, rolling flight, 540x960", "Drawn/ArenaRollingFlight/540x960_median",
     "BareClearPresent/540x960_median", "ms", 3.0, 0, "<= 3x", kDrawWork},
    {"Drawn frame, coin count-up, 540x960", "Drawn/ArenaCoinReward/540x960_median", "BareClearPresent/540x960_median",
     "ms", 3.0, 0, "<= 3x", kDrawWork},
    {"Drawn frame, main menu intro, 1080x1920", "Drawn/MainMenuIntro/1080x1920_median",
     "BareClearPresent/1080x1920_median", "ms", 3.0, kFrameBudgetMs / 4, "<= 3x and < 4.17 ms", kDrawWork},
    {"Drawn frame, gallery glide, 1080x1920", "Drawn/GalleryCarouselGlide/1080x1920_median",
     "BareClearPresent/1080x1920_median", "ms", 3.0, kFrameBudgetMs / 4, "<= 3x and < 4.17 ms", kDrawWork},
    {"Drawn frame, rolling flight, 1080x1920", "Drawn/ArenaRollingFlight/1080x1920_median",
     "BareClearPresent/1080x1920_median", "ms", 3.0, kFrameBudgetMs / 4, "<= 3x and < 4.17 ms", kDrawWork},
    {"Drawn frame, coin count-up, 1080x1920", "Drawn/ArenaCoinReward/1080x1920_median",
     "BareClearPresent/1080x1920_median", "ms", 3.0, kFrameBudgetMs / 4, "<= 3x and < 4.17 ms", kDrawWork},
    {"Drawn frame, main menu intro, 1920x1080", "Drawn/MainMenuIntro/1920x1080_median",
     "BareClearPresent/1920x1080_median", "ms", 3.0, kFrameBudgetMs / 4, "<= 3x and < 4.17 ms", kDrawWork},
    {"Drawn frame, rolling flight, 1920x1080", "Drawn/ArenaRollingFlight/1920x1080_median",
     "BareClearPresent/1920x1080_median", "ms", 3.0, kFrameBudgetMs / 4, "<= 3x and < 4.17 ms", kDrawWork},
    {"Drawn frame, coin count-up, 1920x1080", "Drawn/ArenaCoinReward/1920x1080_median",
     "BareClearPresent/1920x1080_median", "ms", 3.0, kFrameBudgetMs / 4, "<= 3x and < 4.17 ms", kDrawWork},
    // The same pixels as the portrait window: a wider world may cost no more.
    {"Drawn frame, main menu intro, 1920x1080 vs 1080x1920", "Drawn/MainMenuIntro/1920x1080_median",
     "Drawn/MainMenuIntro/1080x1920_median", "ms", 1.0, 0, "<= 1x (the same pixels)", kWiderWork},
    {"Drawn frame, rolling flight, 1920x1080 vs 1080x1920", "Drawn/ArenaRollingFlight/1920x1080_median",
     "Drawn/ArenaRollingFlight/1080x1920_median", "ms", 1.0, 0, "<= 1x (the same pixels)", kWiderWork},
    {"Drawn frame, coin count-up, 1920x1080 vs 1080x1920", "Drawn/ArenaCoinReward/1920x1080_median",
     "Drawn/ArenaCoinReward/1080x1920_median", "ms", 1.0, 0, "<= 1x (the same pixels)", kWiderWork},
    {"Package: program and assets, installed (stripped)", "package:MiB", "package:before_MiB", "MiB", 0, 4.0,
     "<= 4 MiB (reference: before cooking)", kPackageWork},
};

// Figures are kept in ms (times), s (the search) or as counted (MiB).
double shown(const Row& row, double value) {
    // Made a std::string so that == compares the characters and not the pointers.
    const std::string unit = row.unit;
    // Undoes toMs for display: 0.000045 stored in ms is shown as 45 ns. Units other than "ns" and
    // "us" are not converted, so a row must name the unit its figure is stored in.
    if (unit == "ns") return value * 1e6;
    if (unit == "us") return value * 1e3;
    return value;
}
}  // namespace

// Reads all the files before printing, because a row may pair figures from different files and
// their order should not matter. Returns 2 at the first file that does not parse, before any of
// the table is printed.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        // With exceptions turned off, a parse error gives a discarded value. A file that cannot be
        // opened reads as empty and ends the same way.
        const json doc = json::parse(in, nullptr, false);
        if (doc.is_discarded()) {
            std::fprintf(stderr, "bench_table: %s is not JSON\n", argv[i]);
            return 2;
        }
        // The three checks are independent, so one file may hold several kinds of result. They
        // also guard the readers, which index a const document and need the key to exist.
        if (doc.contains("benchmarks")) readBenchmarks(doc);
        if (doc.contains("testsuites")) readTestReport(doc);
        if (doc.contains("package")) readPackage(doc);
    }
    // Set after the files are read, so that no input can replace these two references. With a
    // budget of 10 s and a highest ratio of 1, a search of 7.5 s has a ratio of 0.75 and meets its
    // target.
    g_figures["solvability:budget"] = 10.0;
    g_figures["package:before_MiB"] = kPackageBeforeMiB;

    std::printf("| figure | ours | reference | ratio | target | met |\n|---|---|---|---|---|---|\n");
    std::vector<std::string> missed;
    std::vector<std::string> why;
    for (const Row& row : kRows) {
        const auto ours = figure(row.ours);
        const auto reference = row.reference ? figure(row.reference) : std::optional<double>(kFrameBudgetMs);
        // A row lacking either figure counts as missed, even one without a target, but adds no
        // explanation at the end.
        if (!ours || !reference) {
            std::printf("| %s | not measured | | | %s | no |\n", row.figure, row.target);
            missed.push_back(std::string(row.figure) + " (not measured)");
            continue;
        }
        // Taken from the stored values, so the display unit plays no part; both figures must be
        // stored in the same unit.
        const double ratio = *ours / *reference;
        bool met = true;
        if (row.maxRatio > 0) met = ratio <= row.maxRatio;
        // Adds to the ratio's verdict and does not replace it: 4.5 ms against a bare 1.6 ms is
        // 2.81x, within 3x, yet over 4.17 ms, so the row fails.
        if (row.maxOurs > 0) met = met && shown(row, *ours) <= row.maxOurs;
        const bool hasTarget = row.maxRatio > 0 || row.maxOurs > 0;
        char ratioText[32];
        // Against the frame budget a share reads better than a factor: 0.05 ms is printed as "0.3
        // %".
        if (!row.reference)
            std::snprintf(ratioText, sizeof ratioText, "%.3g %%", ratio * 100);
        else
            std::snprintf(ratioText, sizeof ratioText, "%.3gx", ratio);
        std::printf("| %s | %.4g %s | %s%.4g %s | %s | %s | %s |\n", row.figure, shown(row, *ours), row.unit,
                    row.reference ? "" : "frame budget ", shown(row, *reference), row.unit, ratioText, row.target,
                    hasTarget ? (met ? "yes" : "NO") : "-");
        if (!met) {
            missed.push_back(row.figure);
            // `why` holds strings, so find compares the text and each explanation is printed once,
            // however many rows share it.
            if (row.known && std::find(why.begin(), why.end(), row.known) == why.end()) why.push_back(row.known);
        }
    }
    // Needs both figures, and a time above zero to divide by: 7200 s played in 8 s gives 900
    // simulated seconds per real second.
    if (const auto sim = figure("solvability:simulated"), real = figure("solvability:seconds"); sim && real && *real > 0)
        std::printf("\nThe solvability search played %.0f s of game time in %.2f s: %.0f simulated seconds per real second.\n",
                    *sim, *real, *sim / *real);
    if (figure("solvability:failed")) std::printf("The solvability search FAILED: a level cannot be cleared.\n");
    if (missed.empty()) {
        std::printf("\nEvery target is met.\n");
    } else {
        std::printf("\nTargets not met:");
        for (const auto& m : missed) std::printf(" %s;", m.c_str());
        std::printf("\n");
        for (const auto& w : why) std::printf("Why: %s. See docs/performance.md.\n", w.c_str());
    }
    // Missed targets do not change the exit status; they are reported only in the printed text.
    return 0;
}
