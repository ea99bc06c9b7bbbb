#include "platform/services/app_state.h"

#include <algorithm>

namespace pal {

int AppStateNotifier::subscribe(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void AppStateNotifier::unsubscribe(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void AppStateNotifier::raise(AppState state) {
    // Handlers run under the lock, so one that is being unsubscribed on the
    // main thread (its owner going away) is either finished or never started.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, handler] : handlers_)
        if (handler) handler(state);
}

}  // namespace pal
