#pragma once
// A statistics double for tests: it records what the game sent, in order.
#include <string>
#include <vector>

#include "platform/services/statistics.h"

namespace pal {

class RecordingStatistics : public StatisticsService {
public:
    struct Record {
        int initializations = 0;
        std::vector<std::string> events;
    };

    // The records outlive the double, which the service slot owns.
    explicit RecordingStatistics(Record& record) : record_(record) {}

    void initialize() override { ++record_.initializations; }
    void designEvent(const std::string& name) override { record_.events.push_back(name); }

private:
    Record& record_;
};

}  // namespace pal
