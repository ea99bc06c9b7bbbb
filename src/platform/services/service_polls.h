#pragma once
// Work of a service that finishes outside the game (a program it started, a
// promise of the page) is looked at once a frame on the main thread, at the
// UI-events phase, until its poll says it is done; its report then reaches
// the game as a click would. A poll must not outlive what it looks at: it
// holds a weak reference and says done when that is gone.
#include <functional>
#include <vector>

#include "platform/core/engine.h"

namespace pal {

class ServicePolls : public System {
public:
    // True when there is nothing more to look at.
    using Poll = std::function<bool()>;

    // Adds to the current engine's polls; without an engine nothing polls it.
    static void add(Poll poll);

    void phase(Phase p) override;
    size_t pending() const { return polls_.size(); }

private:
    std::vector<Poll> polls_;
};

}  // namespace pal
