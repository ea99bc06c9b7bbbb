#pragma once
// Crash tests: a child process does work until it is killed at a random moment.
#include <gtest/gtest.h>

#include <functional>
#include <random>

// Forks a child that runs `work(readyFd)`: it writes one byte to readyFd once its
// first unit of work is done, then goes on until killed (it never returns).
// Unless `early`, waits for that byte; then sleeps up to `maxDelayUs`, kills
// the child with SIGKILL and reaps it.
::testing::AssertionResult killChildAtRandom(const std::function<void(int readyFd)>& work, bool early,
                                             std::mt19937& gen, int maxDelayUs);
