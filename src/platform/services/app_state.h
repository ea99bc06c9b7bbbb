#pragma once
// The ad network's app-state notifier: the app went to the background or came
// back to the foreground. The window back-end raises it, possibly from a
// thread of its own, and subscribers are called on that thread. A subscriber
// must therefore touch nothing of the game: it captures what it needs and
// hands the work to the MainThreadDispatcher.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace pal {

// The values the ad network reports.
enum class AppState { Background = 0, Foreground = 1 };

class AppStateNotifier {
public:
    using Handler = std::function<void(AppState)>;

    // Returns an id for unsubscribe. Handlers must not subscribe or
    // unsubscribe from inside a notification.
    int subscribe(Handler handler);
    // After it returns, the handler is not running and is never called again.
    void unsubscribe(int id);
    // Calls every handler on the calling thread; safe from any thread.
    void raise(AppState state);

private:
    std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace pal
