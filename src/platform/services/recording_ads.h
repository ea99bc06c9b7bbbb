#pragma once
// An advertisement double for tests: it records every call in order (the
// availability checks too), answers the checks from the record, and keeps the
// completion calls until the test finishes them, as a real network that takes
// its time would. With `autoInitialize` the initialize completion comes at once.
//
// With `pacing` set it decides interstitial and app-open requests as a paced
// service does (AdPacing, on the engine's real time, following the app state
// from initialize on) and records each decision in `decisions`, e.g.
// "interstitial: shown" or "interstitial: too soon".
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/services/ads.h"
#include "platform/services/app_state.h"
#include "platform/services/main_thread_dispatcher.h"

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
        std::optional<AdPacingRules> pacing;
        std::vector<std::string> decisions;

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
    explicit RecordingAdService(Record& record) : r_(record) {
        if (r_.pacing) pacing_.emplace(*r_.pacing);
    }

    void initialize(std::function<void()> onInitialized) override {
        r_.calls.push_back("initialize");
        if (pacing_)
            pacing_->follow(Engine::current().ensureService<AppStateNotifier>(),
                            Engine::current().ensureService<MainThreadDispatcher>());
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
    void showInterstitial(std::function<void()>) override {
        r_.calls.push_back("showInterstitial");
        if (pacing_) decide("interstitial", pacing_->requestInterstitial(Time::realtime()));
    }
    bool isAppOpenAvailable() const override {
        r_.calls.push_back("isAppOpenAvailable");
        return r_.appOpenAvailable;
    }
    void showAppOpen(std::function<void()>) override {
        r_.calls.push_back("showAppOpen");
        if (pacing_) decide("app-open", pacing_->requestAppOpen(Time::realtime()));
    }
    bool isRewardedVideoAvailable() const override {
        r_.calls.push_back("isRewardedVideoAvailable");
        return r_.rewardedVideoAvailable;
    }
    void showRewardedVideo(std::function<void(bool)> onDone) override {
        r_.calls.push_back("showRewardedVideo");
        rewardedShown();
        r_.pendingRewards.push_back(std::move(onDone));
    }
    bool isRewardedInterstitialAvailable() const override {
        r_.calls.push_back("isRewardedInterstitialAvailable");
        return r_.rewardedInterstitialAvailable;
    }
    void showRewardedInterstitial(std::function<void(bool)> onDone) override {
        r_.calls.push_back("showRewardedInterstitial");
        rewardedShown();
        r_.pendingRewards.push_back(std::move(onDone));
    }

    // Not a call of the list: the game reports every level it finishes.
    void levelFinished(int level) override {
        if (pacing_) pacing_->levelFinished(level);
    }
    void setPacing(const AdPacingRules& rules) override {
        r_.calls.push_back("setPacing");
        if (pacing_) pacing_->setRules(rules);
    }

private:
    void decide(const char* kind, AdPacing::Decision d) {
        r_.decisions.push_back(std::string(kind) + ": " + AdPacing::describe(d));
    }
    void rewardedShown() {
        if (!pacing_) return;
        pacing_->shown(Time::realtime());
        r_.decisions.push_back("rewarded: shown");
    }

    Record& r_;
    std::optional<AdPacing> pacing_;
};

}  // namespace pal
