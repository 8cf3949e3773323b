// Start to the first presented frame: the game against a program that only opens its window
// and GL context and presents one cleared frame (run it under Xvfb, e.g.
// xvfb-run -a -s '-screen 0 1024x1536x24' taskset -c 0,1 env LP_NUM_THREADS=2 bench_startup).
// Both are new processes, launched alternately round by round and timed by the wall clock
// from the launch to the line each prints once its first frame is swapped:
// - the baseline is this program again (`--present-only`): SDL, a 852 x 1386 window with the
//   game's GL attributes, one clear, one swap;
// - the game is the real boxpaint at 852 x 1386 on a fresh data folder (a new player's
//   start), one frame; its log line (engine/StartupTimes.h) gives the split of its time:
//   window and context, loading up to the first frame's update (of it, pictures decoded
//   or waited for), and the first frame's drawing and swap.
// A third kind, the game with Mesa's shader cache switched off, shows a first start on a
// machine whose cache is cold (the other launches use the machine's cache as it is).
// `--game=PATH` launches another build of the program in place of this build's.
// Prints the medians, their ratios and the game's split.
//
// [SECTION] the baseline process
// [SECTION] launching and timing
// [SECTION] the kinds of launch

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/StartupTimes.h"

extern char** environ;

namespace {

constexpr int kWidth = 852;
constexpr int kHeight = 1386;
constexpr int kRounds = 8;
constexpr int kLaunchesPerRound = 2;
constexpr const char* kPresentedLine = "present-only: presented";
// A launch that has not shown its frame by then is broken.
constexpr double kTimeoutSeconds = 30.0;

using Clock = std::chrono::steady_clock;

std::string g_self;
std::string g_game = BOXPAINT_PROGRAM;

// [SECTION] the baseline process

int PresentOnly() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "present-only: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("present-only", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "present-only: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    std::printf("%s\n", kPresentedLine);
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// [SECTION] launching and timing

struct Launch {
    double ms = 0;     // launch to the marker line
    std::string line;  // the marker line
};

// Runs `args`, reading what it writes to the descriptor `stream` (1 or 2) until a line holds
// `marker`; waits for the process to end. Nothing on failure (the reason printed).
std::optional<Launch> TimeLaunch(const std::vector<std::string>& args, int stream, const std::string& marker,
                                 const std::vector<std::string>& extraEnvironment = {}) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], stream);
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull >= 0) posix_spawn_file_actions_adddup2(&actions, devNull, stream == 1 ? 2 : 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : extraEnvironment) envp.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (devNull >= 0) close(devNull);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", args[0].c_str(), std::strerror(spawned));
        close(fds[0]);
        return std::nullopt;
    }
    std::optional<Launch> result;
    std::string pending;
    char buffer[4096];
    for (;;) {
        const double left = kTimeoutSeconds - std::chrono::duration<double>(Clock::now() - start).count();
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left * 1000.0) + 1) <= 0) {
            std::fprintf(stderr, "%s showed no frame within %.0f s\n", args[0].c_str(), kTimeoutSeconds);
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            std::fprintf(stderr, "%s ended without showing a frame\n", args[0].c_str());
            break;
        }
        const Clock::time_point now = Clock::now();
        pending.append(buffer, static_cast<std::size_t>(n));
        const std::size_t at = pending.find(marker);
        if (at == std::string::npos) continue;
        const std::size_t end = pending.find('\n', at);
        result = Launch{std::chrono::duration<double, std::milli>(now - start).count(),
                        pending.substr(at, end == std::string::npos ? std::string::npos : end - at)};
        break;
    }
    // The rest of the output is drained so that the process can finish (quit, save).
    while (read(fds[0], buffer, sizeof buffer) > 0) {
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return result;
}

// The number after `label` in `line`, or -1.
double NumberAfter(const std::string& line, const std::string& label) {
    const std::size_t at = line.find(label);
    if (at == std::string::npos) return -1;
    return std::atof(line.c_str() + at + label.size());
}

std::map<std::string, std::vector<double>> g_samples;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Keeps one launch's `ms` of `key`; the run's counter shows the mean of its launches.
void Record(benchmark::State& state, const std::string& key, double ms) {
    g_samples[key].push_back(ms);
    const double sum = state.counters.count(key) ? state.counters[key].value : 0.0;
    state.counters[key] = benchmark::Counter(sum + ms, benchmark::Counter::kAvgIterations);
}

// [SECTION] the kinds of launch

void PresentOnlyLaunch(benchmark::State& state) {
    for (auto _ : state) {
        const auto launch = TimeLaunch({g_self, "--present-only"}, 1, kPresentedLine);
        if (!launch) {
            state.SkipWithError("the present-only window did not show (run under xvfb-run)");
            return;
        }
        state.SetIterationTime(launch->ms / 1000.0);
        g_samples["present-only"].push_back(launch->ms);
    }
}

// `kind` names the samples; `environment` is added to the launch's.
void LaunchGame(benchmark::State& state, const std::string& kind, const std::vector<std::string>& environment) {
    for (auto _ : state) {
        char folder[] = "/tmp/boxpaint-startup-XXXXXX";
        if (!mkdtemp(folder)) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const auto launch = TimeLaunch({g_game, "--window", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                        "--frames", "1", "--data-dir", folder},
                                       2, engine::StartupTimes::kLogPrefix, environment);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        if (!launch) {
            state.SkipWithError("the game did not show its first frame (run under xvfb-run)");
            return;
        }
        state.SetIterationTime(launch->ms / 1000.0);
        g_samples[kind].push_back(launch->ms);
        const std::string prefix = kind == "game" ? "" : kind + ":";
        Record(state, prefix + "window", NumberAfter(launch->line, "(window "));
        Record(state, prefix + "loading", NumberAfter(launch->line, "loading "));
        Record(state, prefix + "pictures", NumberAfter(launch->line, "with "));
        Record(state, prefix + "first_draw", NumberAfter(launch->line, "first draw "));
    }
}

void GameLaunch(benchmark::State& state) { LaunchGame(state, "game", {}); }

void ColdShaderCacheGameLaunch(benchmark::State& state) {
    LaunchGame(state, "cold", {"MESA_SHADER_CACHE_DISABLE=true"});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--present-only") == 0) return PresentOnly();
    g_self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--game=", 7) == 0) {
            g_game = argv[i] + 7;
            std::copy(argv + i + 1, argv + argc + 1, argv + i);  // argv[argc] is null
            --argc;
            --i;
        }
    benchmark::Initialize(&argc, argv);
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("BM_PresentOnlyStart", PresentOnlyLaunch)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kLaunchesPerRound);
        benchmark::RegisterBenchmark("BM_GameStart", GameLaunch)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kLaunchesPerRound);
        benchmark::RegisterBenchmark("BM_GameStartColdShaderCache", ColdShaderCacheGameLaunch)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kLaunchesPerRound);
    }
    benchmark::RunSpecifiedBenchmarks();
    const double base = Median(g_samples["present-only"]);
    for (const std::string kind : {"game", "cold"}) {
        const double game = Median(g_samples[kind]);
        if (base <= 0 || game <= 0) continue;
        const char* what = kind == "game" ? "game start to first frame" : "the same, shader cache off";
        std::printf("%s / present-only start (medians of %zu and %zu launches): %.2f (%.0f ms / %.0f ms)\n", what,
                    g_samples[kind].size(), g_samples["present-only"].size(), game / base, game, base);
        std::printf("  split, medians in ms (from the game's log line; window counts from its static initialisation):");
        const std::string prefix = kind == "game" ? "" : kind + ":";
        for (const char* key : {"window", "loading", "pictures", "first_draw"})
            std::printf(" %s %.0f", key, Median(g_samples[prefix + key]));
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
