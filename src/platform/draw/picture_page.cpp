/*
 * Logs the changed row range of each revision and merges the newest ranges into one span for a
 * reader that remembers the revision it last saw.
 */
#include "platform/draw/picture_page.h"

#include <algorithm>

namespace pal {
namespace {
// How many revisions back a back-end can catch up by rows alone.
constexpr size_t kKeptChanges = 256;
}  // namespace

void PicturePage::changed(int from, int to) {
    ++revision;
    changes_.emplace_back(std::clamp(from, 0, height), std::clamp(to, 0, height));
    if (changes_.size() > kKeptChanges) changes_.pop_front();
}

std::pair<int, int> PicturePage::changedSince(int seen) const {
    const int behind = revision - seen;
    if (behind <= 0) return {0, 0};
    if (size_t(behind) > changes_.size()) return {0, height};
    std::pair<int, int> rows{height, 0};
    // The last `behind` entries are the missed ones. Missing (0, 10) and (40, 50) gives (0, 50),
    // untouched rows between them included.
    for (size_t i = changes_.size() - size_t(behind); i < changes_.size(); ++i) {
        rows.first = std::min(rows.first, changes_[i].first);
        rows.second = std::max(rows.second, changes_[i].second);
    }
    return rows;
}

}  // namespace pal
