#pragma once
// A state that several owners can hold at once: it is on while at least one
// of them holds it. Each owner holds and lets go of its own share, so one
// letting go never ends another's (an advertisement shown while the page is
// covered too). Holding twice or letting go without holding changes nothing.
#include <algorithm>
#include <vector>

namespace pal {

class Holds {
public:
    void set(const void* owner, bool held) {
        const auto at = std::find(owners_.begin(), owners_.end(), owner);
        if (held && at == owners_.end()) owners_.push_back(owner);
        if (!held && at != owners_.end()) owners_.erase(at);
    }
    bool any() const { return !owners_.empty(); }

private:
    std::vector<const void*> owners_;
};

}  // namespace pal
