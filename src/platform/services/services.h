#pragma once
// Where game scripts reach the platform services of the current engine. Each
// has a quiet default until the program or a test installs an adapter or a
// double with `install`.
#include <memory>

#include "platform/services/ads.h"
#include "platform/services/service_slot.h"
#include "platform/services/share_sheet.h"
#include "platform/services/statistics.h"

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

inline void install(std::unique_ptr<AdService> s) { ServiceSlot<AdService, NoAdService>::current().set(std::move(s)); }
inline void install(std::unique_ptr<StatisticsService> s) {
    ServiceSlot<StatisticsService, NoStatistics>::current().set(std::move(s));
}
inline void install(std::unique_ptr<ShareSheet> s) { ServiceSlot<ShareSheet, LoggedShareSheet>::current().set(std::move(s)); }

}  // namespace services
}  // namespace pal
