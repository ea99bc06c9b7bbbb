/*
 * Starts one process per address and turns its exit status into the caller's report. openURL
 * refuses the address or spawns the program and records it in children_; collect, behind the frame
 * poll, later calls, waitAll and the destructor, reaps what has ended. A refusal or failed start
 * is reported before openURL returns, other outcomes from a later collect.
 */
#include "platform/services/xdg_url_opener.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/services/service_polls.h"

extern char** environ;

namespace pal {

XdgUrlOpener::~XdgUrlOpener() { collect(false, false); }

void XdgUrlOpener::openURL(const std::string& address, OpenDone done) {
    reap();
    auto fail = [&](const std::string& why) {
        log::warning(why);
        if (done) done(false);
    };
    // xdg-open reads a leading dash as one of its own options.
    if (address.empty() || address.front() == '-') return fail("not opening '" + address + "': not an address");
    // posix_spawnp takes pointers to non-const chars, so both strings are copied, each with its
    // own terminator.
    std::vector<char> program(program_.begin(), program_.end());
    program.push_back('\0');
    std::vector<char> argument(address.begin(), address.end());
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
    if (rc != 0) return fail("could not start " + program_ + " for " + address + ": " + std::strerror(rc));
    children_.push_back({pid, address, std::move(done)});
    pollEachFrame();
}

void XdgUrlOpener::reap() { collect(false, true); }
void XdgUrlOpener::waitAll() { collect(true, true); }

void XdgUrlOpener::pollEachFrame() {
    if (polled_) return;
    polled_ = true;
    // The weak pointer expires with self_, so a poll that outlives the opener ends without
    // touching it.
    ServicePolls::add([self = std::weak_ptr<XdgUrlOpener*>(self_)] {
        const auto opener = self.lock();
        if (!opener) return true;
        XdgUrlOpener& o = **opener;
        o.reap();
        // polled_ is still true during reap(), so a report that opens another address adds no
        // second poll; its child keeps this one going.
        o.polled_ = !o.children_.empty();
        return !o.polled_;
    });
}

void XdgUrlOpener::collect(bool wait, bool report) {
    std::vector<std::pair<OpenDone, bool>> finished;
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        pid_t done;
        do {
            done = waitpid(it->pid, &status, wait ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        // Zero comes only with WNOHANG: still running. An error such as ECHILD falls through as
        // not opened, and the entry is erased.
        if (done == 0) {
            ++it;
            continue;
        }
        // A program that could not be run at all shows up as exit status 127.
        const bool opened = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!opened) log::warning(program_ + " could not open " + it->address);
        if (it->done) finished.emplace_back(std::move(it->done), opened);
        it = children_.erase(it);
    }
    // Reports last: one may open another address.
    if (report)
        for (auto& [done, opened] : finished) done(opened);
}

}  // namespace pal
