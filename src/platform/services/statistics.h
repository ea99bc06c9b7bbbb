#pragma once
// The statistics service: initialise, and design events by name.
#include <string>

namespace pal {

class StatisticsService {
public:
    virtual ~StatisticsService() = default;
    virtual void initialize() = 0;
    virtual void designEvent(const std::string& name) = 0;
};

}  // namespace pal
