/*
 * Queues actions from any thread under one mutex and runs them in batches, in the order they were
 * queued.
 */
#include "platform/services/main_thread_dispatcher.h"

#include <utility>

namespace pal {

void MainThreadDispatcher::enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(action));
}

void MainThreadDispatcher::drain() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        due.swap(queue_);
    }
    // The mutex is released by now, so an action may call enqueue without deadlocking.
    for (auto& action : due) action();
}

size_t MainThreadDispatcher::pending() {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace pal
