/*
 * Turns the clear-or-miss result of each hold time into timing windows, then shows those windows
 * as a markdown table and as a bar plot. windowsOf makes the Windows that callers store in each
 * Row, and tableOf and plotOf only read the finished rows. Windows are kept in frames and become
 * milliseconds only on output. The plot is painted in layers, so its drawing order decides what
 * stays visible.
 */
#include "scenes/level_timing.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "scenes/plot_digits.h"

namespace timing {

// Finds each run of clearing holds and jumps past it. For {false, true, true, true, false, true,
// true} the first run spans 1 to 4 and is closed with 3 frames; the second ends at the size, 7,
// and is open with 2. The total is 5 and the narrowest 3.
Windows windowsOf(const std::vector<bool>& clears) {
    Windows w;
    for (size_t n = 0; n < clears.size();) {
        if (!clears[n]) {
            ++n;
            continue;
        }
        size_t end = n;
        while (end < clears.size() && clears[end]) ++end;
        const int frames = int(end - n);
        w.total += frames;
        if (end == clears.size())
            w.open = frames;
        else
            w.closed.push_back(frames);
        n = end;
    }
    // The open run counts as narrowest only when it is the sole run. With no runs at all, open is
    // still 0, and so is the result.
    if (!w.closed.empty())
        w.narrowest = *std::min_element(w.closed.begin(), w.closed.end());
    else
        w.narrowest = w.open;
    return w;
}

namespace {
// Rounds the whole duration rather than each frame: 5 frames give 83 ms, not 5 times 17.
long ms(int frames) { return std::lround(frames * kFrameMs); }

// Adds two cells without a closing bar, so calls can be chained; tableOf ends the row.
void cells(std::ostringstream& out, const Windows& w) { out << " | " << ms(w.total) << " | " << ms(w.narrowest); }
}  // namespace

std::string tableOf(const std::vector<Row>& rows) {
    std::ostringstream out;
    out << "| level | rotation | flips | control | Head total | Head narrowest | Legs total | Legs narrowest |\n"
        << "|---:|---|---:|---|---:|---:|---:|---:|\n";
    for (const Row& r : rows) {
        out << "| " << r.level << " | " << r.rotation << " | " << r.flips << " | " << r.control;
        cells(out, r.head);
        cells(out, r.legs);
        out << " |\n";
    }
    return out.str();
}

namespace {
constexpr int kLeft = 48;     // room for the ms numbers
constexpr int kBottom = 30;   // room for the level numbers
constexpr int kMargin = 16;   // above and to the right
constexpr int kBarWidth = 3;
// Two bars of 3 pixels and a gap of 2 make 8.
constexpr int kStep = 2 * kBarWidth + 2;  // pixels per level
constexpr double kTopMs = 1600;           // the plot's height in ms; taller bars are cut
constexpr int kPlotHeight = 300;

const pal::Rgba8 kBackground{255, 255, 255, 255};
const pal::Rgba8 kAxis{40, 40, 40, 255};
const pal::Rgba8 kGuide{200, 60, 60, 255};
const pal::Rgba8 kGrid{225, 225, 225, 255};
const pal::Rgba8 kHeadBar{46, 110, 190, 255};
const pal::Rgba8 kLegsBar{235, 150, 40, 255};
const pal::Rgba8 kHeadNarrowest{20, 50, 100, 255};
const pal::Rgba8 kLegsNarrowest{150, 80, 0, 255};

// The end coordinates are excluded, so a bar of height 0 paints nothing.
void fill(pal::Texture2D& t, int x0, int y0, int x1, int y1, pal::Rgba8 c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) t.SetPixel32(x, y, c);
}

// Scales 1600 ms to 300 pixels: 200 ms gives 37.5, rounded to 38, and 2000 ms is cut to 300.
int heightOf(double msValue) { return int(std::lround(std::min(msValue, kTopMs) / kTopMs * kPlotHeight)); }
}  // namespace

pal::Texture2D plotOf(const std::vector<Row>& rows) {
    const int right = kLeft + int(rows.size()) * kStep;
    pal::Texture2D t(right + kMargin, kBottom + kPlotHeight + kMargin);
    fill(t, 0, 0, t.width(), t.height(), kBackground);
    // A light line every 100 ms, a red one at the two floors (100 ms and 200 ms),
    // and the ms every 200 ms left of the axis.
    for (int at = 100; at <= int(kTopMs); at += 100) {
        const int y = kBottom + heightOf(at);
        // The lines are drawn before the bars, which then cover them.
        fill(t, kLeft, y, right, y + 1, at == 100 || at == 200 ? kGuide : kGrid);
        if (at % 200 == 0) {
            const std::string label = std::to_string(at);
            drawNumber(t, kLeft - 6 - numberWidth(label), y - kDigitHeight / 2, label, kAxis);
        }
    }
    drawNumber(t, kLeft - 6 - numberWidth("0"), kBottom - kDigitHeight / 2, "0", kAxis);
    for (size_t k = 0; k < rows.size(); ++k) {
        // The extra pixel splits the gap, leaving one pixel free on either side of a level's pair
        // of bars.
        const int x = kLeft + int(k) * kStep + 1;
        const Windows* both[] = {&rows[k].head, &rows[k].legs};
        const pal::Rgba8 bar[] = {kHeadBar, kLegsBar}, narrowest[] = {kHeadNarrowest, kLegsNarrowest};
        for (int d = 0; d < 2; ++d) {
            const int left = x + d * kBarWidth;
            // The total goes first, because the narrowest window is painted over its foot. When a
            // level has a single window, both are equally high and only the dark colour shows.
            fill(t, left, kBottom, left + kBarWidth, kBottom + heightOf(both[d]->total * kFrameMs), bar[d]);
            fill(t, left, kBottom, left + kBarWidth, kBottom + heightOf(both[d]->narrowest * kFrameMs), narrowest[d]);
        }
        // A tick and the level's number under every tenth level.
        if (rows[k].level % 10 == 0) {
            const int middle = x + kBarWidth;
            fill(t, middle - 1, kBottom - 6, middle + 1, kBottom, kAxis);
            const std::string label = std::to_string(rows[k].level);
            drawNumber(t, middle - numberWidth(label) / 2, kBottom - 8 - kDigitHeight, label, kAxis);
        }
    }
    // The axes lie one pixel outside the bar area, so they cover no bar.
    fill(t, kLeft - 1, kBottom - 1, right, kBottom, kAxis);
    fill(t, kLeft - 1, kBottom - 1, kLeft, kBottom + kPlotHeight, kAxis);
    return t;
}

}  // namespace timing
