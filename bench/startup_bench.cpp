// Start-up to the first drawn frame and peak memory of the desktop program,
// against a bare SDL2 program that opens the same window. Each iteration starts
// the program, which says so on stdout once its first frame is shown and then
// quits; the time is from the start of the process to that line, the memory
// its peak resident set over the whole run.
// Needs a display: bench/run starts one under Xvfb.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program once: `seconds` from its start to the line it prints once
// its first frame is shown. Its peak resident set in KiB, or -1 when it failed.
long runOnce(const std::vector<std::string>& argv, double& seconds) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_adddup2(&io, out[1], 1);
    posix_spawn_file_actions_addclose(&io, out[0]);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &io, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        return -1;
    }
    // The first byte is the frame shown; the rest is read to the end so the
    // program never blocks on a full pipe.
    bool shown = false;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0 && !shown) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            shown = true;
        }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return -1;
    return shown && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void Startup(benchmark::State& state, std::vector<std::string> argv) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY (bench/run starts Xvfb)");
        return;
    }
    double seconds = 0;
    if (runOnce(argv, seconds) < 0) {  // warm the file cache; a game's first run also installs its files
        state.SkipWithError(("cannot run " + argv[0]).c_str());
        return;
    }
    long peak = 0;
    for (auto _ : state) {
        const long kib = runOnce(argv, seconds);
        if (kib < 0) {
            state.SkipWithError(("run failed: " + argv[0]).c_str());
            break;
        }
        state.SetIterationTime(seconds);
        peak = std::max(peak, kib);
    }
    state.counters["peak_rss_MiB"] = double(peak) / 1024.0;
}

std::string dataFolder() {
    const auto dir = std::filesystem::temp_directory_path() / ("palomerra-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace

BENCHMARK_CAPTURE(Startup, minimal_sdl_window, std::vector<std::string>{MINIMAL_SDL_WINDOW})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Startup, minimal_sdl_window_one_triangle, std::vector<std::string>{MINIMAL_SDL_WINDOW, "--one-triangle"})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Startup, palomerra,
                  std::vector<std::string>{PALOMERRA_PROGRAM, "--quit-after-first-frame", "--data-dir", dataFolder()})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
