#pragma once
// Pixels our own code makes while the game runs (the round shapes' corner
// pictures, shape_masks.h), RGBA, top row first. A page can be added to: its
// revision tells a drawing back-end when to upload it again.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace pal {

struct PicturePage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    int revision = 0;

    // Records that rows [from, to) changed, as a new revision.
    void changed(int from, int to);
    // The rows changed since `seen`, as [from, to); the whole page when the
    // record no longer goes back that far; nothing when there is no change.
    std::pair<int, int> changedSince(int seen) const;

private:
    std::deque<std::pair<int, int>> changes_;  // the rows of the latest revisions, oldest first
};

}  // namespace pal
