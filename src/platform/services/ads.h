#pragma once
// The advertisement service: banner, interstitial, app-open, rewarded video and
// rewarded interstitial, each with an availability check. Completion calls run
// on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ad_pacing.h"

namespace pal {

enum class BannerPosition { Bottom, Top };
enum class BannerSize { Adaptive, Standard };

class AdService {
public:
    virtual ~AdService() = default;

    virtual void initialize(std::function<void()> onInitialized) = 0;
    virtual bool isInitialized() const = 0;

    virtual void showBanner(BannerPosition position, BannerSize size) = 0;
    virtual void hideBanner() = 0;

    virtual bool isInterstitialAvailable() const = 0;
    virtual void showInterstitial(std::function<void()> onClosed = {}) = 0;

    virtual bool isAppOpenAvailable() const = 0;
    virtual void showAppOpen(std::function<void()> onClosed = {}) = 0;

    // `watched` is true only when the advertisement ran to its end.
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo(std::function<void(bool watched)> onDone) = 0;
    virtual bool isRewardedInterstitialAvailable() const = 0;
    virtual void showRewardedInterstitial(std::function<void(bool watched)> onDone) = 0;

    // False when the service has nothing to show at all, ever (advertisements
    // are off): the game then offers nothing that needs one.
    virtual bool offersAdvertisements() const { return true; }
    // A service that paces its full-screen advertisements takes new rules.
    virtual void setPacing(const AdPacingRules&) {}
    // The player finished `level` (cleared it, or failed it for good): a paced
    // service counts the run's levels by this, not by its requests.
    virtual void levelFinished(int /*level*/) {}
};

// An ad service that has nothing to show: every advertisement is unavailable.
// Serves headless runs, --no-ads and engines that installed no adapter.
class NoAdService : public AdService {
public:
    void initialize(std::function<void()> onInitialized) override {
        initialized_ = true;
        if (onInitialized) onInitialized();
    }
    bool isInitialized() const override { return initialized_; }
    void showBanner(BannerPosition, BannerSize) override {}
    void hideBanner() override {}
    bool isInterstitialAvailable() const override { return false; }
    void showInterstitial(std::function<void()>) override {}
    bool isAppOpenAvailable() const override { return false; }
    void showAppOpen(std::function<void()>) override {}
    bool isRewardedVideoAvailable() const override { return false; }
    void showRewardedVideo(std::function<void(bool)>) override {}
    bool isRewardedInterstitialAvailable() const override { return false; }
    void showRewardedInterstitial(std::function<void(bool)>) override {}
    bool offersAdvertisements() const override { return false; }

private:
    bool initialized_ = false;
};

}  // namespace pal
