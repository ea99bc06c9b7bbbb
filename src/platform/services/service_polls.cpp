#include "platform/services/service_polls.h"

namespace pal {

void ServicePolls::add(Poll poll) {
    if (Engine* engine = Engine::currentOrNull()) engine->ensureService<ServicePolls>().polls_.push_back(std::move(poll));
}

void ServicePolls::phase(Phase p) {
    if (p != Phase::UIEvents) return;
    // A report may start more work, which adds a poll for the next frame.
    std::vector<Poll> polls;
    polls.swap(polls_);
    for (auto& poll : polls)
        if (!poll()) polls_.push_back(std::move(poll));
}

}  // namespace pal
