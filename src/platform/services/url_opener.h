#pragma once
// Opens an address (a web page, a store page, an app's deep link) in whatever
// the system uses for it, and reports once, on the main thread, whether it
// opened. The default serves headless runs: it starts no program, only logs
// what it would have opened, and reports it opened.
#include <functional>
#include <string>

#include "platform/core/log.h"

namespace pal {

// Called once per address, on the main thread; it may come before openURL
// returns. False: nothing opened it (no opener, a refused address, an opener
// that reported failure).
using OpenDone = std::function<void(bool opened)>;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void openURL(const std::string& address, OpenDone done) = 0;
};

class LoggedUrlOpener : public UrlOpener {
public:
    void openURL(const std::string& address, OpenDone done) override {
        log::info("would open " + address);
        if (done) done(true);
    }
};

}  // namespace pal
