#pragma once
// Where game scripts reach the platform services of the current engine. Each
// has a quiet default until the program or a test installs an adapter or a
// double with `install`.
#include <memory>

#include "platform/services/ads.h"
#include "platform/services/app_state.h"
#include "platform/services/installed_packages.h"
#include "platform/services/main_thread_dispatcher.h"
#include "platform/services/service_slot.h"
#include "platform/services/share_sheet.h"
#include "platform/services/statistics.h"
#include "platform/services/url_opener.h"

namespace pal {

class NoStatistics : public StatisticsService {
public:
    void initialize() override {}
    void designEvent(const std::string&) override {}
};

namespace services {

inline AdService& ads() { return ServiceSlot<AdService, NoAdService>::current().get(); }
inline StatisticsService& statistics() { return ServiceSlot<StatisticsService, NoStatistics>::current().get(); }
inline ShareSheet& shareSheet() { return ServiceSlot<ShareSheet, LoggedShareSheet>::current().get(); }
inline UrlOpener& urlOpener() { return ServiceSlot<UrlOpener, LoggedUrlOpener>::current().get(); }
inline InstalledPackages& installedPackages() {
    return ServiceSlot<InstalledPackages, NoInstalledPackages>::current().get();
}
// The ad network's app-state notifier and main-thread dispatcher. Reach them on
// the main thread; the references they give may then be used from any thread
// for as long as the engine lives.
inline AppStateNotifier& appState() { return Engine::current().ensureService<AppStateNotifier>(); }
inline MainThreadDispatcher& mainThread() { return Engine::current().ensureService<MainThreadDispatcher>(); }

inline void install(std::unique_ptr<AdService> s) { ServiceSlot<AdService, NoAdService>::current().set(std::move(s)); }
inline void install(std::unique_ptr<StatisticsService> s) {
    ServiceSlot<StatisticsService, NoStatistics>::current().set(std::move(s));
}
inline void install(std::unique_ptr<ShareSheet> s) { ServiceSlot<ShareSheet, LoggedShareSheet>::current().set(std::move(s)); }
inline void install(std::unique_ptr<UrlOpener> s) { ServiceSlot<UrlOpener, LoggedUrlOpener>::current().set(std::move(s)); }
inline void install(std::unique_ptr<InstalledPackages> s) {
    ServiceSlot<InstalledPackages, NoInstalledPackages>::current().set(std::move(s));
}

}  // namespace services
}  // namespace pal
