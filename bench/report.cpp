// Online-time reporting cost in the real game scene, headless, past its loading screen: a
// frame in which the heartbeat posts a report to the reference service (run in process) while
// the previous report is still under way or waiting to be delivered, against a plain frame of
// the same session. Both kinds run alternately; their medians and the ratio are printed.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ReportService.h"
#include "economy/OnlineTimeHttp55.h"
#include "engine/GameObject.h"
#include "engine/HttpRequest.h"
#include "engine/Prefab.h"
#include "engine/World.h"
#include "support/BenchSupport.h"

namespace {

constexpr int kFrames = 200;
constexpr int kRounds = 8;

struct Stage {
    bench::HeadlessSession* session = nullptr;
    OnlineTimeHttp55* reporter = nullptr;
};
Stage g_stage;

bool Ready(benchmark::State& state) {
    if (g_stage.session && g_stage.reporter) return true;
    state.SkipWithError("the game scene or its reporting object did not start");
    return false;
}

void PlainFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    engine::HttpRequest::FinishPending(10.0);
    for (auto _ : state) g_stage.session->Step();
}

// The heartbeat's own work (building and posting the report) and the frame that follows,
// which delivers whatever answer has come in since.
void HeartbeatFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    std::size_t underWay = 0;
    for (auto _ : state) {
        g_stage.reporter->xinTiao();
        underWay += engine::HttpRequest::PendingCount();
        g_stage.session->Step();
    }
    state.counters["under_way"] = static_cast<double>(underWay) / static_cast<double>(state.iterations());
    engine::HttpRequest::FinishPending(10.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path db =
        std::filesystem::temp_directory_path() / ("boxpaint-bench-report-" + std::to_string(::getpid()) + ".db");
    {
        reportd::ReportService service(db.string());
        const int port = service.Bind("127.0.0.1", 0);
        if (port <= 0) {
            std::fprintf(stderr, "bench_report: cannot start the service\n");
            return 1;
        }
        service.Start();

        bench::RegisterAlternating("BM_PlainGameFrame", PlainFrame, "BM_HeartbeatFrame", HeartbeatFrame, kRounds,
                                   kFrames);
        bench::MedianReporter reporter;
        {
            game::LaunchOptions launch;
            launch.economy = "off";
            launch.reportUrl = "http://127.0.0.1:" + std::to_string(port);
            bench::HeadlessSession session("report", launch);
            session.ok = engine::LoadScene("Scenes/Main") && session.PassLoading();
            engine::GameObject* object = session.ok ? session.World().Find("OnlineTimeHttp55") : nullptr;
            g_stage.reporter = object ? object->GetComponent<OnlineTimeHttp55>() : nullptr;
            g_stage.session = &session;
            engine::HttpRequest::FinishPending(10.0);
            benchmark::RunSpecifiedBenchmarks(&reporter);
            engine::HttpRequest::FinishPending(10.0);
            g_stage = {};
        }
        const double plain = reporter.Median("BM_PlainGameFrame");
        const double beat = reporter.Median("BM_HeartbeatFrame");
        if (plain > 0 && beat > 0)
            std::printf(
                "heartbeat frame / plain game frame (medians of %d alternating runs): %.2f (%.1f us / %.1f us); "
                "the service counted %lld registration(s)\n",
                kRounds, beat / plain, beat, plain, service.RegistrationCount());
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
    benchmark::Shutdown();
    return 0;
}
