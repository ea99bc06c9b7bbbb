#pragma once
// The desktop opener: hands the address to xdg-open, which picks the user's
// browser or the app registered for the scheme. The address travels as one
// element of the argument vector, never through a shell, so nothing in it can
// change what runs. Finished openers are reaped once a frame (ServicePolls),
// on later calls and when the opener goes away; a failure to start one, or one
// that reports failure, is logged as a warning and reported as not opened.
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/services/url_opener.h"

namespace pal {

class XdgUrlOpener : public UrlOpener {
public:
    explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~XdgUrlOpener() override;

    void openURL(const std::string& address, OpenDone done) override;

    // Collects openers that have finished, without waiting, and reports them.
    void reap();
    // Blocks until every opener started so far has finished (tests).
    void waitAll();

private:
    // `report`: call the finished openers' reports (not while going away).
    void collect(bool wait, bool report);
    void pollEachFrame();

    struct Child {
        pid_t pid;
        std::string address;
        OpenDone done;
    };
    std::string program_;
    std::vector<Child> children_;
    // Tells the frame poll whether this opener is still there.
    std::shared_ptr<XdgUrlOpener*> self_ = std::make_shared<XdgUrlOpener*>(this);
    bool polled_ = false;
};

}  // namespace pal
