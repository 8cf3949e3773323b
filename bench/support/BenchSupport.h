// What the game benchmarks share: fresh data folders, the runtime's configuration over the
// source and generated assets, the game registered once per process, a headless session of
// the real scene past its loading screen, and reporters that keep the times of the runs.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameSetup.h"
#include "engine/Application.h"
#include "engine/Runtime.h"

namespace engine {
class World;
}

namespace bench {

constexpr double kStep = 1.0 / 60.0;
// The loading screen takes about 300 frames; past this the session is broken.
constexpr int kMaxLoadingFrames = 3000;

// The SDK layer keeps process-wide state; each session starts as a new process would.
void ResetSdkLayer();

// An empty temporary folder named after the benchmark (`boxpaint-<name>-<pid>-<n>`); keeps the
// log off stderr and resets the SDK layer.
std::filesystem::path FreshFolder(const std::string& name);

// The runtime on `dir`, reading the source assets and then the generated ones.
engine::RuntimeConfig RuntimeConfigFor(const std::filesystem::path& dir);

// Registers the game's components; only the first call in a process does, with its options.
void RegisterGameOnce(const game::LaunchOptions& launch);

// The loading screen has handed over to the game: the slider of the first face is placed.
bool InPlay();

// A headless application on a fresh data folder, with the game registered; the caller loads
// or builds its scene.
class HeadlessSession {
public:
    HeadlessSession(const std::string& name, const game::LaunchOptions& launch);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    void Step();
    engine::World& World();

    // Steps until InPlay(); false when that does not happen within kMaxLoadingFrames.
    bool PassLoading();

    bool ok = false;

private:
    std::filesystem::path m_dir;
    std::unique_ptr<engine::Application> m_app;
};

// Keeps the mean CPU time of each run, by function name, in the runs' time unit. For what runs
// on the calling thread only, where the CPU time is the cost.
class MeanCpuReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    std::map<std::string, double> times;
};

// Keeps the real time of every run (not the aggregates), by function name, so that the
// medians of repeated runs can be compared.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // The median of the runs of `name`; 0 without any.
    double Median(const std::string& name);
    std::map<std::string, std::vector<double>> times;
};

// Registers `rounds` pairs of the two benchmarks, alternating, each of `iterations` frames
// in microseconds of real time, so that a change in the machine's load during the run weighs
// on both kinds alike.
void RegisterAlternating(const char* first, void (*firstFn)(benchmark::State&), const char* second,
                         void (*secondFn)(benchmark::State&), int rounds, int iterations);

}  // namespace bench
