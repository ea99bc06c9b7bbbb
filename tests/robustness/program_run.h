#pragma once
// Runs the game's program as a player's shell would, with its own arguments
// and environment changes, and gives back its exit status and what it wrote
// (stdout and stderr together). A run that does not end within the time allowed is killed and
// reported as hung: a read that blocks forever must fail a test, not stall it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace robustness {

struct ProgramResult {
    int status = -1;  // the exit status; -1 when killed by a signal or hung
    bool hung = false;
    std::string output;  // stdout and stderr
};

// `env`: NAME=VALUE to set, or NAME alone to unset.
inline ProgramResult runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                                int seconds = 60) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::dup2(::open("/dev/null", O_RDONLY), 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        for (const auto& e : env) {
            const auto eq = e.find('=');
            if (eq == std::string::npos)
                ::unsetenv(e.c_str());
            else
                ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        std::vector<char*> argv{const_cast<char*>(PALOMERRA_PROGRAM)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(PALOMERRA_PROGRAM, argv.data());
        std::_Exit(127);
    }
    ::close(pipeFds[1]);
    ProgramResult result;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.hung = true;
            ::kill(child, SIGKILL);
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0) continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        result.output.append(buffer, size_t(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!result.hung && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

}  // namespace robustness
