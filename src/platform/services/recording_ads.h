#pragma once
// An advertisement double for tests: it records every call in order (the
// availability checks too), answers the checks from the record, and keeps the
// completion calls until the test finishes them, as a real network that takes
// its time would. With `autoInitialize` the initialize completion comes at once.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ads.h"

namespace pal {

class RecordingAdService : public AdService {
public:
    struct Record {
        std::vector<std::string> calls;
        bool interstitialAvailable = true;
        bool appOpenAvailable = true;
        bool rewardedVideoAvailable = false;
        bool rewardedInterstitialAvailable = false;
        bool autoInitialize = false;
        bool initialized = false;

        // Completions still owed to the game.
        std::vector<std::function<void()>> pendingInitialize;
        std::vector<std::function<void(bool)>> pendingRewards;

        void completeInitialize() {
            initialized = true;
            for (auto& done : std::exchange(pendingInitialize, {}))
                if (done) done();
        }
        // Ends the oldest rewarded advertisement still showing.
        bool finishReward(bool watched) {
            if (pendingRewards.empty()) return false;
            auto done = std::move(pendingRewards.front());
            pendingRewards.erase(pendingRewards.begin());
            if (done) done(watched);
            return true;
        }
        size_t count(const std::string& call) const {
            size_t n = 0;
            for (const auto& c : calls) n += c == call;
            return n;
        }
    };

    // The record outlives the double, which the service slot owns.
    explicit RecordingAdService(Record& record) : r_(record) {}

    void initialize(std::function<void()> onInitialized) override {
        r_.calls.push_back("initialize");
        r_.pendingInitialize.push_back(std::move(onInitialized));
        if (r_.autoInitialize) r_.completeInitialize();
    }
    bool isInitialized() const override { return r_.initialized; }
    void showBanner(BannerPosition position, BannerSize size) override {
        r_.calls.push_back(std::string("showBanner ") + (position == BannerPosition::Bottom ? "Bottom" : "Top") + " " +
                           (size == BannerSize::Adaptive ? "Adaptive" : "Standard"));
    }
    void hideBanner() override { r_.calls.push_back("hideBanner"); }
    bool isInterstitialAvailable() const override {
        r_.calls.push_back("isInterstitialAvailable");
        return r_.interstitialAvailable;
    }
    void showInterstitial(std::function<void()>) override { r_.calls.push_back("showInterstitial"); }
    bool isAppOpenAvailable() const override {
        r_.calls.push_back("isAppOpenAvailable");
        return r_.appOpenAvailable;
    }
    void showAppOpen(std::function<void()>) override { r_.calls.push_back("showAppOpen"); }
    bool isRewardedVideoAvailable() const override {
        r_.calls.push_back("isRewardedVideoAvailable");
        return r_.rewardedVideoAvailable;
    }
    void showRewardedVideo(std::function<void(bool)> onDone) override {
        r_.calls.push_back("showRewardedVideo");
        r_.pendingRewards.push_back(std::move(onDone));
    }
    bool isRewardedInterstitialAvailable() const override {
        r_.calls.push_back("isRewardedInterstitialAvailable");
        return r_.rewardedInterstitialAvailable;
    }
    void showRewardedInterstitial(std::function<void(bool)> onDone) override {
        r_.calls.push_back("showRewardedInterstitial");
        r_.pendingRewards.push_back(std::move(onDone));
    }

private:
    Record& r_;
};

}  // namespace pal
