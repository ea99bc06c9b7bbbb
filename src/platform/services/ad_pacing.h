#pragma once
// How often an ad service puts a full-screen advertisement in front of the
// player. The game asks for an interstitial at every level change and for an
// app-open one at every return to the foreground, and says when the player
// has finished a level (cleared it, or failed it for good); the service
// decides with these rules whether a request shows anything:
//  - an interstitial: none until the run has finished more than a few
//    different levels (a player's first levels, however often they are
//    replayed or left), and none within a minimum interval of the last
//    full-screen advertisement of any kind;
//  - an app-open: only after the app was in the background for a while, and
//    never within the interval either;
//  - a rewarded advertisement the player asked for is never held back, but it
//    starts the interval again.
// Times are real seconds of the engine (Time::realtime). The numbers, and
// why, are in docs/front-end.md.
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace pal {

class AppStateNotifier;
class MainThreadDispatcher;

struct AdPacingRules {
    int freeLevels = 3;          // different levels a run finishes before its first interstitial (0: none)
    double minInterval = 180.0;  // seconds from one full-screen advertisement to the next
    double minAway = 30.0;       // seconds in the background before an app-open one

    // Every request shows (a test or a demonstration that needs the advertisements).
    static AdPacingRules unpaced() { return {0, 0.0, 0.0}; }
};

class AdPacing {
public:
    enum class Decision { Show, FirstLevels, TooSoon, QuickReturn };

    explicit AdPacing(AdPacingRules rules = {});

    void setRules(const AdPacingRules& rules) { state_->rules = rules; }
    const AdPacingRules& rules() const { return state_->rules; }

    // The player finished `level` (cleared it, or failed it for good).
    void levelFinished(int level);
    // A request from the game: decides. On Show the interval starts again at `now`.
    Decision requestInterstitial(double now);
    Decision requestAppOpen(double now);
    // Whether an interstitial requested now would show; counts nothing.
    bool interstitialDue(double now) const;
    // A full-screen advertisement the rules do not hold back (a rewarded one) went up.
    void shown(double now);

    void wentToBackground(double now);
    void cameToForeground(double now);
    // Follows the app state from the notifier (any thread), noting each change
    // on the main thread at the next frame. Stops by itself when this goes.
    void follow(AppStateNotifier& notifier, MainThreadDispatcher& dispatcher);

    // "shown", "first levels", "too soon", "quick return".
    static const char* describe(Decision d);

private:
    struct State {
        AdPacingRules rules;
        std::set<int> finishedLevels;  // of this run
        std::optional<double> lastShown;
        std::optional<double> backgroundSince;
        std::optional<double> lastAway;  // the length of the last visit to the background
    };
    explicit AdPacing(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool firstLevels() const;
    bool tooSoon(double now) const;

    std::shared_ptr<State> state_;
};

}  // namespace pal
