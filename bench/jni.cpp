// JNI call cost: 100,000 bridge calls answering a String (AndroidProxy::GetString over the
// SDK's Java stand-in in an embedded virtual machine) against 100,000 calls of an empty Java
// method of the same object through the same interop, measured in the same run. Prints the
// time per call and the ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/JavaObject.h"
#include "engine/JavaVm.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "sdk/AndroidProxy.h"
#include "sdk/Mgr.h"
#include "sdk/SdkState.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kCalls = 100000;
constexpr const char* kStandIn = "org.boxpaint.sdkstub.SdkBridge";

// The Android bridge started on the stand-in, SDK logging off as in a release build.
struct Started {
    Started() {
        engine::Log::SetEchoToStderr(false);
        sdk::SdkState::ResetAll();
        sdk::Mgr::SetPlatformBridgeFactory([] { return sdk::AndroidProxy::Create(); });
        sdk::Mgr::Instance().OnGameInit();
        proxy = dynamic_cast<sdk::AndroidProxy*>(sdk::Mgr::Instance().getBridge());
    }
    ~Started() {
        // The stand-in's record of the calls is dropped between runs.
        engine::JavaObject::CallStatic<std::string>(kStandIn, "takeCalls");
        sdk::SdkState::ResetAll();
        engine::Log::SetEchoToStderr(true);
    }
    engine::Runtime runtime{engine::RuntimeConfig{}};
    sdk::AndroidProxy* proxy = nullptr;
};

void BM_EmptyJavaCall(benchmark::State& state) {
    Started s;
    if (!s.proxy) return state.SkipWithError("the Android bridge did not start");
    for (auto _ : state) s.proxy->_androidJavaObject.Call("Nothing");
}
BENCHMARK(BM_EmptyJavaCall)->Iterations(kCalls);

void BM_BridgeGetString(benchmark::State& state) {
    Started s;
    if (!s.proxy) return state.SkipWithError("the Android bridge did not start");
    for (auto _ : state) benchmark::DoNotOptimize(s.proxy->GetString("SysCountryCode", ""));
}
BENCHMARK(BM_BridgeGetString)->Iterations(kCalls);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::JavaVmOptions options;
    options.classPath = {BOXPAINT_SDKSTUB_JAR};
    engine::JavaVm::Start(options);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bridge = reporter.Time("BM_BridgeGetString"), empty = reporter.Time("BM_EmptyJavaCall");
    if (bridge > 0 && empty > 0)
        std::printf("bridge GetString: %.0f ns per call, empty Java call %.0f ns, ratio %.1f\n", bridge, empty,
                    bridge / empty);
    benchmark::Shutdown();
    return 0;
}
