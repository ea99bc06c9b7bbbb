#pragma once
// The game's glue to the advertisement service. The ad object that carries it
// is made once per run and survives scene loads: it starts the service, shows
// the banner at the bottom once the service is ready, and asks for an app-open
// advertisement each time the app comes back to the foreground.
#include "platform/core/component.h"
#include "platform/services/app_state.h"
#include "platform/services/main_thread_dispatcher.h"

class AdManager : public pal::Component {
public:
    // Initialises the service and subscribes to the app-state notifier.
    void Awake() override;
    // Only when the engine itself goes away: the notifier may live on.
    void OnDestroy() override;

    // The service is ready: the banner goes up and stays.
    void OnInitialized();
    // May be called on any thread: it touches nothing of the game and only
    // hands the work to the main thread.
    void OnAppStateChanged(pal::AppState state);

private:
    pal::AppStateNotifier* notifier_ = nullptr;
    pal::MainThreadDispatcher* dispatcher_ = nullptr;
    int subscription_ = 0;
};
