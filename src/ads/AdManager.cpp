/*
 * Starts the ad service and turns each return to the foreground into an app-open ad, shown from
 * the main thread.
 */
#include "ads/AdManager.h"

#include "platform/core/handle.h"
#include "platform/services/services.h"

void AdManager::Awake() {
    pal::services::ads().initialize([self = pal::Handle<AdManager>(this)] {
        if (self) self->OnInitialized();
    });
    notifier_ = &pal::services::appState();
    dispatcher_ = &pal::services::mainThread();
    // dispatcher_ is set first because the callback uses it. The callback holds a bare pointer, so
    // OnDestroy has to unsubscribe.
    subscription_ = notifier_->subscribe([this](pal::AppState state) { OnAppStateChanged(state); });
}

void AdManager::OnDestroy() {
    if (notifier_) notifier_->unsubscribe(subscription_);
    notifier_ = nullptr;
}

void AdManager::OnInitialized() { pal::services::ads().showBanner(pal::BannerPosition::Bottom, pal::BannerSize::Adaptive); }

void AdManager::OnAppStateChanged(pal::AppState state) {
    // Captures only the state, so the queued work needs nothing of this object.
    dispatcher_->enqueue([state] {
        if (state == pal::AppState::Foreground) pal::services::ads().showAppOpen();
    });
}
