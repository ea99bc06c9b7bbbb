/*
 * Serves the advertisement requests of the game with promoted games drawn on a HouseAdCanvas. A
 * full-screen request passes canShow() first, then the pacing unless it is rewarded, and ends in
 * showFullScreen(), which picks the game and starts the overlay. The canvas is made at the first
 * banner or full-screen advertisement and used again after that.
 */
#include "platform/services/house_ads.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/app_state.h"
#include "platform/services/main_thread_dispatcher.h"

namespace pal {

void HouseAdService::initialize(std::function<void()> onInitialized) {
    auto& dispatcher = Engine::current().ensureService<MainThreadDispatcher>();
    // Following starts at once, not with the queued call, so changes of app state before the
    // service is ready are noted too.
    pacing_.follow(Engine::current().ensureService<AppStateNotifier>(), dispatcher);
    // The service may be replaced before the next frame; then nobody is told.
    std::weak_ptr<bool> alive = alive_;
    dispatcher.enqueue([this, alive, done = std::move(onInitialized)] {
        // Checked before any member is touched, since `this` may be gone by then.
        if (alive.expired()) return;
        initialized_ = true;
        if (done) done();
    });
}

bool HouseAdService::canShow() const {
    // The last test keeps a running overlay, and the callback it still owes, from being replaced.
    return initialized_ && !games_.empty() && !(canvas_ && canvas_->overlayShown());
}

HouseAdCanvas& HouseAdService::ensureCanvas() {
    // The canvas gets its own copy of the list; games_ stays here for showFullScreen() to choose
    // from.
    if (!canvas_) canvas_ = &HouseAdCanvas::create(games_);
    return *canvas_;
}

void HouseAdService::showBanner(BannerPosition position, BannerSize) {
    ensureCanvas().showBanner(position == BannerPosition::Top);
}

void HouseAdService::hideBanner() {
    if (canvas_) canvas_->hideBanner();
}

void HouseAdService::showFullScreen(HouseAdCanvas::Kind kind, float seconds, std::function<void(bool)> onEnd) {
    // Needs a non-empty list, which canShow() has checked. All full-screen kinds share one turn:
    // with 3 games the picks go 0, 1, 2, 0.
    const HouseAdGame& game = games_[next_++ % games_.size()];
    ensureCanvas().showOverlay(kind, game, seconds, std::move(onEnd));
}

// Asking here uses up none of the free requests; only showInterstitial() counts them.
bool HouseAdService::isInterstitialAvailable() const { return canShow() && pacing_.interstitialDue(Time::realtime()); }

void HouseAdService::showInterstitial(std::function<void()> onClosed) {
    // Comes before the pacing, so a request that could not show anyway is not counted.
    if (!canShow()) {
        log::info("house interstitial not available");
        return;
    }
    if (auto d = pacing_.requestInterstitial(Time::realtime()); d != AdPacing::Decision::Show) {
        log::info(std::string("house interstitial held back: ") + AdPacing::describe(d));
        return;
    }
    showFullScreen(HouseAdCanvas::Kind::Interstitial, durations_.interstitial, [onClosed](bool) {
        if (onClosed) onClosed();
    });
}

void HouseAdService::showAppOpen(std::function<void()> onClosed) {
    if (!canShow()) {
        log::info("house app-open advertisement not available");
        return;
    }
    if (auto d = pacing_.requestAppOpen(Time::realtime()); d != AdPacing::Decision::Show) {
        log::info(std::string("house app-open advertisement held back: ") + AdPacing::describe(d));
        return;
    }
    showFullScreen(HouseAdCanvas::Kind::AppOpen, durations_.appOpen, [onClosed](bool) {
        if (onClosed) onClosed();
    });
}

void HouseAdService::showRewarded(std::function<void(bool)> onDone) {
    if (!canShow()) {
        // Nothing was watched; the caller hears so at once.
        if (onDone) onDone(false);
        return;
    }
    // Not asked, only told: with an interval of 180 seconds, paced advertisements wait that long
    // from the moment the rewarded one opens, even if it is closed early.
    pacing_.shown(Time::realtime());
    showFullScreen(HouseAdCanvas::Kind::Rewarded, durations_.rewarded, [onDone](bool ranOut) {
        if (onDone) onDone(ranOut);
    });
}

void HouseAdService::showRewardedVideo(std::function<void(bool)> onDone) { showRewarded(std::move(onDone)); }
void HouseAdService::showRewardedInterstitial(std::function<void(bool)> onDone) { showRewarded(std::move(onDone)); }

}  // namespace pal
