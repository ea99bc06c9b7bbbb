/*
 * Decides whether a full-screen advertisement may show, from the levels finished, the time of the
 * last one and the time spent away. A granted request records itself through shown(), which
 * restarts the interval shared by all kinds. The data sits in a shared state, so that work queued
 * by follow() can tell whether it still exists.
 */
#include "platform/services/ad_pacing.h"

#include "platform/core/time.h"
#include "platform/services/app_state.h"
#include "platform/services/main_thread_dispatcher.h"

namespace pal {

AdPacing::AdPacing(AdPacingRules rules) : state_(std::make_shared<State>()) { state_->rules = rules; }

bool AdPacing::tooSoon(double now) const {
    return state_->lastShown && now - *state_->lastShown < state_->rules.minInterval;
}

bool AdPacing::firstLevels() const {
    const int free = state_->rules.freeLevels;
    // With freeLevels at 3, requests are held back until a fourth different level is finished; the
    // set counts a replayed level once.
    return free > 0 && state_->finishedLevels.size() <= size_t(free);
}

bool AdPacing::interstitialDue(double now) const { return !firstLevels() && !tooSoon(now); }

void AdPacing::levelFinished(int level) { state_->finishedLevels.insert(level); }

AdPacing::Decision AdPacing::requestInterstitial(double now) {
    if (firstLevels()) return Decision::FirstLevels;
    if (tooSoon(now)) return Decision::TooSoon;
    shown(now);
    return Decision::Show;
}

AdPacing::Decision AdPacing::requestAppOpen(double now) {
    State& s = *state_;
    // Still away (the request came before the return was noted) or back from a visit.
    const double away = s.backgroundSince ? now - *s.backgroundSince : s.lastAway.value_or(0.0);
    // One return, one chance: the note of the return, when it comes after
    // this request, finds nothing left to measure.
    s.backgroundSince.reset();
    s.lastAway.reset();
    // With no visit noted `away` is 0, which is refused unless minAway is 0 or less.
    if (away < s.rules.minAway) return Decision::QuickReturn;
    if (tooSoon(now)) return Decision::TooSoon;
    shown(now);
    return Decision::Show;
}

void AdPacing::shown(double now) { state_->lastShown = now; }

void AdPacing::wentToBackground(double now) {
    // A repeated notice keeps the first time, so the whole absence is measured.
    if (!state_->backgroundSince) state_->backgroundSince = now;
}

void AdPacing::cameToForeground(double now) {
    if (!state_->backgroundSince) return;
    state_->lastAway = now - *state_->backgroundSince;
    state_->backgroundSince.reset();
}

void AdPacing::follow(AppStateNotifier& notifier, MainThreadDispatcher& dispatcher) {
    std::weak_ptr<State> weak = state_;
    notifier.subscribe([weak, &dispatcher](AppState state) {
        // The weak pointer is tested here and again on the main thread, as the state may go while
        // the work waits. The dispatcher is held by reference and must live as long as this can
        // still enqueue.
        if (weak.expired()) return;
        dispatcher.enqueue([weak, state] {
            auto s = weak.lock();
            if (!s) return;
            AdPacing view(s);
            if (state == AppState::Background)
                view.wentToBackground(Time::realtime());
            else
                view.cameToForeground(Time::realtime());
        });
    });
}

const char* AdPacing::describe(Decision d) {
    switch (d) {
        case Decision::Show: return "shown";
        case Decision::FirstLevels: return "first levels";
        case Decision::TooSoon: return "too soon";
        case Decision::QuickReturn: return "quick return";
    }
    return "?";
}

}  // namespace pal
