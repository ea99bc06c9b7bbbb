/*
 * Forks a child, lets it work for a random time, kills it and reports success only if that signal
 * is what ended it.
 */
#include "kill_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

::testing::AssertionResult killChildAtRandom(const std::function<void(int readyFd)>& work, bool early,
                                             std::mt19937& gen, int maxDelayUs) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return ::testing::AssertionFailure() << "no pipe";
    // Output still buffered here would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return ::testing::AssertionFailure() << "no fork";
    if (pid == 0) {
        ::close(pipeFds[0]);
        work(pipeFds[1]);
        std::_Exit(0);
    }
    ::close(pipeFds[1]);
    bool ready = true;
    if (!early) {
        char c = 0;
        // The parent has closed its own write end, so a child that dies early gives end of file
        // here instead of blocking.
        ready = ::read(pipeFds[0], &c, 1) == 1;
    }
    std::uniform_int_distribution<int> delayUs(0, maxDelayUs);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(gen)));
    ::kill(pid, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(pid, &status, 0) == pid;
    ::close(pipeFds[0]);
    // Checked only after the kill and the wait, so this failure leaves no child or descriptor
    // behind.
    if (!ready) return ::testing::AssertionFailure() << "the child died before its first unit of work";
    if (!reaped || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        return ::testing::AssertionFailure() << "the child was not killed but ended with status " << status;
    return ::testing::AssertionSuccess();
}
