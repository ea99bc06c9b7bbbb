#pragma once
// A URL opener double for tests: it records every address, in order, and
// reports each as opened unless told that nothing opens them.
#include <string>
#include <vector>

#include "platform/services/url_opener.h"

namespace pal {

class RecordingUrlOpener : public UrlOpener {
public:
    // The record outlives the double, which the service slot owns.
    explicit RecordingUrlOpener(std::vector<std::string>& opened, bool opens = true) : opened_(opened), opens_(opens) {}
    void openURL(const std::string& address, OpenDone done) override {
        opened_.push_back(address);
        if (done) done(opens_);
    }

private:
    std::vector<std::string>& opened_;
    bool opens_;
};

}  // namespace pal
