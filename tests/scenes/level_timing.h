#pragma once
// How forgiving each level's roll timing is: from which hold times clear it,
// the windows a player can hit, and the table and plot that show them, for
// each of the conditions a level is played in.
#include <string>
#include <vector>

#include "platform/app/texture2d.h"

namespace timing {

// Where and how fast a level is played: from the lower cliff (the first try)
// or the higher one (the second chance), at a frame rate.
struct Condition {
    int cliff = 0;
    int fps = 60;
    double frameMs() const { return 1000.0 / fps; }
    // "lower cliff, 60 fps"
    std::string name() const;
};
// Every condition the search measures, in the order of the table and the plot.
inline constexpr Condition kConditions[] = {{0, 60}, {1, 60}, {0, 30}, {1, 30}};

// Hold times that clear a level, as runs of frames. `clears[n]` is whether
// holding the roll for n frames clears; the last element holds the roll into
// the water, so a run that ends there is open: any longer hold does the same.
struct Windows {
    int total = 0;      // frames of all runs together
    int narrowest = 0;  // frames of the shortest run that is not open; 0 when none clears
    int open = 0;       // frames of the open run, 0 when there is none
    std::vector<int> closed;  // the lengths of the other runs, in order
};
Windows windowsOf(const std::vector<bool>& clears);

// Whether `frames` at `c`'s frame rate last at least `ms`.
bool lastsAtLeast(int frames, const Condition& c, int ms);

// One level's timing for both dive types in one condition.
struct Row {
    int level = 0;  // as the level caption shows it: stored level + 1
    std::string rotation, flips, control;
    Windows head, legs;
};

// The rows of every level in one condition.
struct Measured {
    Condition condition;
    std::vector<Row> rows;
};

// A markdown table, a row per level: total and narrowest window in ms per
// dive type and condition. Every element of `all` holds the same levels.
std::string tableOf(const std::vector<Measured>& all);
// Window width against level number, a panel per condition from top to
// bottom: a bar per dive type (Head blue, Legs orange), its dark foot the
// narrowest window, its height the total; light lines every 100 ms, red ones
// at 100 and 200 ms, a dark one at 133 ms.
pal::Texture2D plotOf(const std::vector<Measured>& all);

}  // namespace timing
