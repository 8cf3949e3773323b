/*
 * Gives the benchmarks a headless game session on its own temporary data folder, plus reporters
 * that keep run times for ratios printed later. Constructing a session makes the folder, resets
 * the process-wide SDK and storage state, builds the application and registers the game; the
 * caller then loads a scene and steps it past loading. Destruction undoes this in reverse, so
 * sessions in one process start from the same state.
 */
#include "BenchSupport.h"

#include <unistd.h>
#include <algorithm>
#include <system_error>

#include "core/App.h"
#include "core/LocalStorage.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "puzzle/GameManager.h"
#include "sdk/SdkState.h"

namespace bench {

namespace fs = std::filesystem;

void ResetSdkLayer() {
    sdk::SdkState::ResetAll();
    GF::Util::Reset();
    GF::Util::LocalStorage::ClearCache();
}

fs::path FreshFolder(const std::string& name) {
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("boxpaint-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can recur, so a folder left by an earlier run may bear this name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Log::SetEchoToStderr(false);
    ResetSdkLayer();
    return dir;
}

engine::RuntimeConfig RuntimeConfigFor(const fs::path& dir) {
    engine::RuntimeConfig config;
    config.assetRoots = {BOXPAINT_SOURCE_ASSETS, BOXPAINT_GENERATED_ASSETS};
    config.dataDir = dir;
    return config;
}

// Only the first call's options take effect; a later session in the same process keeps them,
// whatever it passes.
void RegisterGameOnce(const game::LaunchOptions& launch) {
    static bool registered = false;
    if (registered) return;
    game::RegisterGame(launch);
    registered = true;
}

bool InPlay() {
    const GameManager* gm = App::GameManager;
    return gm && gm->UIGame && gm->HuaKuai;
}

namespace {

engine::ApplicationConfig HeadlessConfig(const fs::path& dir) {
    engine::ApplicationConfig config;
    config.headless = true;
    config.runtime = RuntimeConfigFor(dir);
    return config;
}

}  // namespace

// HeadlessConfig reads m_dir, so the folder must be initialised before the application.
HeadlessSession::HeadlessSession(const std::string& name, const game::LaunchOptions& launch)
    : m_dir(FreshFolder(name)), m_app(std::make_unique<engine::Application>(HeadlessConfig(m_dir))) {
    RegisterGameOnce(launch);
}

HeadlessSession::~HeadlessSession() {
    m_app.reset();  // the world and the hub go before the folder
    ResetSdkLayer();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}

void HeadlessSession::Step() { m_app->GetRuntime().Step(kStep); }

engine::World& HeadlessSession::World() { return m_app->GetRuntime().GetWorld(); }

bool HeadlessSession::PassLoading() {
    // Testing before stepping leaves a session already in play unadvanced.
    for (int i = 0; i < kMaxLoadingFrames; ++i) {
        if (InPlay()) return true;
        Step();
    }
    return false;
}

void MeanCpuReporter::ReportRuns(const std::vector<Run>& runs) {
    // A repeated name overwrites its earlier time, so the last run reported counts.
    for (const Run& run : runs) times[run.run_name.function_name] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
}

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
}

double MedianReporter::Median(const std::string& name) {
    std::vector<double>& t = times[name];
    if (t.empty()) return 0.0;
    std::sort(t.begin(), t.end());
    // An even count takes the upper middle value: 8 runs give t[4], the fifth smallest.
    return t[t.size() / 2];
}

// Interleaving the rounds spreads slow drift in machine speed over both kinds.
void RegisterAlternating(const char* first, void (*firstFn)(benchmark::State&), const char* second,
                         void (*secondFn)(benchmark::State&), int rounds, int iterations) {
    for (int round = 0; round < rounds; ++round) {
        benchmark::RegisterBenchmark(first, firstFn)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Iterations(iterations);
        benchmark::RegisterBenchmark(second, secondFn)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Iterations(iterations);
    }
}

}  // namespace bench
