#include "scenes/level_timing.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "scenes/plot_digits.h"

namespace timing {

std::string Condition::name() const {
    return std::string(cliff == 0 ? "lower" : "higher") + " cliff, " + std::to_string(fps) + " fps";
}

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

// In whole numbers: 6 frames at 60 fps and 3 at 30 are both exactly 100 ms.
bool lastsAtLeast(int frames, const Condition& c, int ms) { return frames * 1000 >= ms * c.fps; }

namespace {
long ms(int frames, const Condition& c) { return std::lround(frames * c.frameMs()); }
}  // namespace

std::string tableOf(const std::vector<Measured>& all) {
    std::ostringstream out;
    out << "| level | rotation | flips | control |";
    for (const Measured& m : all) out << " Head, " << m.condition.name() << " | Legs, " << m.condition.name() << " |";
    out << "\n|---:|---|---:|---|";
    for (size_t k = 0; k < all.size(); ++k) out << "---:|---:|";
    out << "\n";
    for (size_t n = 0; all.size() && n < all.front().rows.size(); ++n) {
        const Row& r = all.front().rows[n];
        out << "| " << r.level << " | " << r.rotation << " | " << r.flips << " | " << r.control << " |";
        for (const Measured& m : all)
            for (const Windows* w : {&m.rows[n].head, &m.rows[n].legs})
                out << " " << ms(w->total, m.condition) << " / " << ms(w->narrowest, m.condition) << " |";
        out << "\n";
    }
    return out.str();
}

namespace {
constexpr int kLeft = 48;     // room for the ms numbers
constexpr int kBottom = 30;   // room for the level numbers
constexpr int kMargin = 16;   // above and to the right
constexpr int kBarWidth = 3;
constexpr int kStep = 2 * kBarWidth + 2;  // pixels per level
constexpr double kTopMs = 1600;           // a panel's height in ms; taller bars are cut
constexpr int kPlotHeight = 300;
constexpr int kPanelHeight = kBottom + kPlotHeight + kMargin;
constexpr int kTargetMs = 133;  // 8 frames at 60 fps

const pal::Rgba8 kBackground{255, 255, 255, 255};
const pal::Rgba8 kAxis{40, 40, 40, 255};
const pal::Rgba8 kGuide{200, 60, 60, 255};
const pal::Rgba8 kTarget{40, 150, 70, 255};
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

int heightOf(double msValue) { return int(std::lround(std::min(msValue, kTopMs) / kTopMs * kPlotHeight)); }

// One condition's panel with its foot at `y0`; its frame rate at the top right.
void panel(pal::Texture2D& t, int y0, const Measured& m) {
    const std::vector<Row>& rows = m.rows;
    const int bottom = y0 + kBottom;
    const int right = kLeft + int(rows.size()) * kStep;
    // A light line every 100 ms, a red one at the two floors (100 ms and 200 ms),
    // and the ms every 200 ms left of the axis.
    for (int at = 100; at <= int(kTopMs); at += 100) {
        const int y = bottom + heightOf(at);
        fill(t, kLeft, y, right, y + 1, at == 100 || at == 200 ? kGuide : kGrid);
        if (at % 200 == 0) {
            const std::string label = std::to_string(at);
            drawNumber(t, kLeft - 6 - numberWidth(label), y - kDigitHeight / 2, label, kAxis);
        }
    }
    drawNumber(t, kLeft - 6 - numberWidth("0"), bottom - kDigitHeight / 2, "0", kAxis);
    for (size_t k = 0; k < rows.size(); ++k) {
        const int x = kLeft + int(k) * kStep + 1;
        const Windows* both[] = {&rows[k].head, &rows[k].legs};
        const pal::Rgba8 bar[] = {kHeadBar, kLegsBar}, narrowest[] = {kHeadNarrowest, kLegsNarrowest};
        for (int d = 0; d < 2; ++d) {
            const int left = x + d * kBarWidth;
            const double frameMs = m.condition.frameMs();
            fill(t, left, bottom, left + kBarWidth, bottom + heightOf(both[d]->total * frameMs), bar[d]);
            fill(t, left, bottom, left + kBarWidth, bottom + heightOf(both[d]->narrowest * frameMs), narrowest[d]);
        }
        // A tick and the level's number under every tenth level.
        if (rows[k].level % 10 == 0) {
            const int middle = x + kBarWidth;
            fill(t, middle - 1, bottom - 6, middle + 1, bottom, kAxis);
            const std::string label = std::to_string(rows[k].level);
            drawNumber(t, middle - numberWidth(label) / 2, bottom - 8 - kDigitHeight, label, kAxis);
        }
    }
    // The target of the narrow windows over the bars, so it shows where they stop short of it.
    const int target = bottom + heightOf(kTargetMs);
    for (int x = kLeft; x < right; x += 4) fill(t, x, target, std::min(x + 2, right), target + 1, kTarget);
    fill(t, kLeft - 1, bottom - 1, right, bottom, kAxis);
    fill(t, kLeft - 1, bottom - 1, kLeft, bottom + kPlotHeight, kAxis);
    const std::string fps = std::to_string(m.condition.fps);
    drawNumber(t, right - numberWidth(fps), bottom + kPlotHeight - kDigitHeight - 4, fps, kAxis);
}
}  // namespace

pal::Texture2D plotOf(const std::vector<Measured>& all) {
    size_t levels = 0;
    for (const Measured& m : all) levels = std::max(levels, m.rows.size());
    pal::Texture2D t(kLeft + int(levels) * kStep + kMargin, kPanelHeight * int(all.size()));
    fill(t, 0, 0, t.width(), t.height(), kBackground);
    for (size_t k = 0; k < all.size(); ++k) panel(t, kPanelHeight * int(all.size() - 1 - k), all[k]);
    return t;
}

}  // namespace timing
