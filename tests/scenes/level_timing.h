#pragma once
// How forgiving each level's roll timing is: from which hold times clear it,
// the windows a player can hit, and the table and plot that show them.
#include <string>
#include <vector>

#include "platform/app/texture2d.h"

namespace timing {

inline constexpr double kFrameMs = 1000.0 / 60.0;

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

// One level's timing for both dive types from the lower cliff.
struct Row {
    int level = 0;  // as the level caption shows it: stored level + 1
    std::string rotation, flips, control;
    Windows head, legs;
};

// A markdown table: total and narrowest window per dive type, in ms at 60 fps.
std::string tableOf(const std::vector<Row>& rows);
// Window width against level number: a bar per dive type (Head blue, Legs
// orange), its dark foot the narrowest window, its height the total; light
// lines every 100 ms, red ones at 100 and 200 ms.
pal::Texture2D plotOf(const std::vector<Row>& rows);

}  // namespace timing
