/*
 * Starts one child process per address and remembers its pid until waitpid has collected it. Each
 * openURL first reaps the children that have finished, so they do not pile up as zombies. The
 * destructor reaps the same way, without waiting for those still running.
 */
#include "platform/services/xdg_url_opener.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace pal {

XdgUrlOpener::~XdgUrlOpener() { reap(); }

void XdgUrlOpener::openURL(const std::string& address) {
    reap();
    // xdg-open reads a leading dash as one of its own options.
    if (address.empty() || address.front() == '-') {
        log::warning("not opening '" + address + "': not an address");
        return;
    }
    // The argument vector takes non-const char pointers, so both strings are copied into writable,
    // null-terminated buffers.
    std::vector<char> program(program_.begin(), program_.end());
    program.push_back('\0');
    std::vector<char> argument(address.begin(), address.end());
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::warning("could not start " + program_ + " for " + address + ": " + std::strerror(rc));
        return;
    }
    children_.push_back({pid, address});
}

void XdgUrlOpener::reap() { collect(false); }
void XdgUrlOpener::waitAll() { collect(true); }

void XdgUrlOpener::collect(bool wait) {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        pid_t done;
        do {
            done = waitpid(it->pid, &status, wait ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        // With WNOHANG, zero means the child is still running, so it stays listed for a later
        // call.
        if (done == 0) {
            ++it;
            continue;
        }
        // A program that could not be run at all shows up as exit status 127.
        if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            log::warning(program_ + " could not open " + it->address);
        // A failed waitpid also ends here, dropping the entry without a warning.
        it = children_.erase(it);
    }
}

}  // namespace pal
