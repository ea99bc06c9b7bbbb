#pragma once
// The desktop advertisement adapter: "house advertisements" that the game
// draws itself (see HouseAdCanvas). The banner and the full-screen
// advertisements promote the games the game passes in, in turn. Every kind is
// available once the service is initialised, while no full-screen one is up
// and there is something to promote. A rewarded one reports true only when its
// countdown ran out; closing it early reports false.
//
// Interstitials and app-open advertisements are paced (AdPacing): a request
// the rules hold back shows nothing and tells the game nothing, as one with
// no advertisement loaded. The pacing follows the app state by itself.
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/ads.h"
#include "platform/services/house_ad_canvas.h"

namespace pal {

class HouseAdService : public AdService {
public:
    struct Durations {  // seconds of real time
        float interstitial = 3;
        float appOpen = 3;
        float rewarded = 5;
    };

    explicit HouseAdService(std::vector<HouseAdGame> games) : HouseAdService(std::move(games), Durations{}) {}
    HouseAdService(std::vector<HouseAdGame> games, Durations durations, AdPacingRules pacing = {})
        : games_(std::move(games)), durations_(durations), pacing_(pacing) {}

    // Reports ready at the next frame update, as a network that has to load
    // would. Call it on the main thread, once.
    void initialize(std::function<void()> onInitialized) override;
    bool isInitialized() const override { return initialized_; }

    void showBanner(BannerPosition position, BannerSize size) override;
    void hideBanner() override;

    bool isInterstitialAvailable() const override;
    void showInterstitial(std::function<void()> onClosed = {}) override;
    bool isAppOpenAvailable() const override { return canShow(); }
    void showAppOpen(std::function<void()> onClosed = {}) override;
    bool isRewardedVideoAvailable() const override { return canShow(); }
    void showRewardedVideo(std::function<void(bool watched)> onDone) override;
    bool isRewardedInterstitialAvailable() const override { return canShow(); }
    void showRewardedInterstitial(std::function<void(bool watched)> onDone) override;
    void setPacing(const AdPacingRules& rules) override { pacing_.setRules(rules); }
    void levelFinished(int level) override { pacing_.levelFinished(level); }

    // The canvas once something has been shown; null before.
    HouseAdCanvas* canvas() const { return canvas_.get(); }

private:
    bool canShow() const;
    HouseAdCanvas& ensureCanvas();
    void showFullScreen(HouseAdCanvas::Kind kind, float seconds, std::function<void(bool)> onEnd);
    void showRewarded(std::function<void(bool)> onDone);

    std::vector<HouseAdGame> games_;
    Durations durations_;
    AdPacing pacing_;
    Handle<HouseAdCanvas> canvas_;
    bool initialized_ = false;
    size_t next_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pal
