// SDK layer cost: 100,000 tracking commits and 100,000 interstitial offers through the show
// filters, each against the bare bridge call it ends in, measured in the same run. Prints the
// time per call and the ratio to the bare call.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "sdk/AdsManager.h"
#include "sdk/Mgr.h"
#include "sdk/SDKManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkState.h"
#include "sdk/SdkTrack.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kCalls = 100000;

// The desktop bridge with the positions built, as after loading; logging of the SDK off, as
// in a release build. No data folder: the filters' saves stay in memory.
struct Started {
    Started() {
        engine::Log::SetEchoToStderr(false);
        sdk::SdkState::ResetAll();
        sdk::SDKManager::OnGameInit();
        sdk::AdsManager::Init();
        sdk::Sdk::SetNeedLog(false);
    }
    ~Started() {
        sdk::SdkState::ResetAll();
        engine::Log::SetEchoToStderr(true);
    }
    engine::Runtime runtime{[] {
        engine::RuntimeConfig c;
        c.assetRoots = {BOXPAINT_SOURCE_ASSETS};
        return c;
    }()};
};

void BM_BareBridgeTrack(benchmark::State& state) {
    Started s;
    sdk::IBridge* bridge = sdk::Mgr::Instance().getBridge();
    for (auto _ : state) bridge->Track(512, "level_end", "eb_key1,5#");
}
BENCHMARK(BM_BareBridgeTrack)->Iterations(kCalls);

void BM_TrackCommit(benchmark::State& state) {
    Started s;
    for (auto _ : state) sdk::SdkTrack::Track512Commit("level_end", 5);
}
BENCHMARK(BM_TrackCommit)->Iterations(kCalls);

void BM_BareBridgeLoad2ShowAd(benchmark::State& state) {
    Started s;
    sdk::IBridge* bridge = sdk::Mgr::Instance().getBridge();
    for (auto _ : state) benchmark::DoNotOptimize(bridge->Load2ShowAd(201, nullptr, nullptr));
}
BENCHMARK(BM_BareBridgeLoad2ShowAd)->Iterations(kCalls);

void BM_InterstitialOffer(benchmark::State& state) {
    Started s;
    for (auto _ : state) sdk::SDKManager::OnAdClick(sdk::FullAdsType::noDouble);
}
BENCHMARK(BM_InterstitialOffer)->Iterations(kCalls);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto line = [&](const char* what, const char* layer, const char* bare) {
        const double l = reporter.Time(layer), b = reporter.Time(bare);
        if (l > 0 && b > 0)
            std::printf("%s: %.0f ns per call, bare bridge call %.1f ns, ratio %.0f\n", what, l, b, l / b);
    };
    line("Track commit", "BM_TrackCommit", "BM_BareBridgeTrack");
    line("interstitial offer", "BM_InterstitialOffer", "BM_BareBridgeLoad2ShowAd");
    benchmark::Shutdown();
    return 0;
}
