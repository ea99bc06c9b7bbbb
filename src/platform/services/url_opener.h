#pragma once
// Opens an address (a web page, a store page, an app's deep link) in whatever
// the system uses for it. The default serves headless runs: it starts no
// program and only logs what it would have opened.
#include <string>

#include "platform/core/log.h"

namespace pal {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void openURL(const std::string& address) = 0;
};

class LoggedUrlOpener : public UrlOpener {
public:
    void openURL(const std::string& address) override { log::info("would open " + address); }
};

}  // namespace pal
