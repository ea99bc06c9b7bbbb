#pragma once
// Systems that visit their components in creation order (animators, colliders)
// keep them here. A component is listed while it is active and enabled, so it
// leaves and rejoins the list as it is hidden and shown; its place is fixed by
// the serial it got when it was created, not by the time it last joined.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"

namespace pal {

// Serials for creation order, increasing for the whole run (shared by every
// module so that orders compare across kinds of component, too).
inline uint64_t nextCreationSerial() {
    static uint64_t next = 0;
    return ++next;
}

template <class T>
class CreationOrderedList {
public:
    struct Entry {
        uint64_t serial;
        Handle<T> item;
    };

    void add(T& item, uint64_t serial) {
        if (contains(item)) return;
        auto at = std::lower_bound(entries_.begin(), entries_.end(), serial,
                                   [](const Entry& e, uint64_t s) { return e.serial < s; });
        entries_.insert(at, Entry{serial, Handle<T>(&item)});
    }
    void remove(const T& item) {
        std::erase_if(entries_, [&](const Entry& e) { return e.item.get() == &item || !e.item; });
    }
    bool contains(const T& item) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.item.get() == &item; });
    }
    // A copy to iterate over while callbacks add or remove members: handles
    // of members destroyed meanwhile read as empty.
    std::vector<Entry> snapshot() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace pal
