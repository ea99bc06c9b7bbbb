#pragma once
// A URL opener double for tests: it records every address, in order.
#include <string>
#include <vector>

#include "platform/services/url_opener.h"

namespace pal {

class RecordingUrlOpener : public UrlOpener {
public:
    // The record outlives the double, which the service slot owns.
    explicit RecordingUrlOpener(std::vector<std::string>& opened) : opened_(opened) {}
    void openURL(const std::string& address) override { opened_.push_back(address); }

private:
    std::vector<std::string>& opened_;
};

}  // namespace pal
