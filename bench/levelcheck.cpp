// The content check the game runs before it builds a level: reading the file, then the
// content rules with every face proved solvable. Measured on the largest level of the pack
// and on the largest box the rules allow, against reading the file alone.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "levels/Catalogue.h"
#include "levels/LevelCheck.h"
#include "levels/LevelFile.h"
#include "support/RatioReporter.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const levels::Catalogue& PackCatalogue() {
    static const levels::Catalogue catalogue = [] {
        auto loaded = levels::LoadCatalogueFile(fs::path(BOXPAINT_SOURCE_ASSETS) / "StreamingAssets" / "myJson.json");
        return loaded.value ? *loaded.value : levels::Catalogue{};
    }();
    return catalogue;
}

// The text of the pack's level with the most cells.
const std::string& LargestPackLevel() {
    static const std::string text = [] {
        std::string best;
        int bestCells = 0;
        for (const auto& entry : fs::directory_iterator(fs::path(BOXPAINT_SOURCE_ASSETS) / "Resources" / "Map")) {
            std::string candidate = ReadText(entry.path());
            const auto level = levels::ParseLevel(candidate);
            if (!level.value) continue;
            const int cells = 2 * (level.value->setX + level.value->setZ) * level.value->setY;
            if (cells > bestCells) bestCells = cells, best = std::move(candidate);
        }
        return best;
    }();
    return text;
}

// A box of the largest size allowed, a slider in a corner of every face and a crate on every
// third cell of each face's diagonal.
const std::string& LargestAllowedBox() {
    static const std::string text = [] {
        const int n = levels::kMaxBoxSide;
        levels::Level level;
        level.setX = level.setY = level.setZ = n;
        for (int face = 0; face < 4; ++face) {
            const int x0 = face % 2 == 0 ? 0 : n, y0 = face < 2 ? n : 0;
            level.arrToolData.push_back({1, x0, y0, {}});
            for (int i = 2; i < n; i += 3) level.arrToolData.push_back({2, x0 + i, y0 + i, {}});
        }
        return levels::LevelToText(level);
    }();
    return text;
}

void Read(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(levels::ParseLevel(text));
}

void ReadAndCheck(benchmark::State& state, const std::string& text) {
    bool playable = false;
    for (auto _ : state) {
        const auto level = levels::ParseLevel(text);
        if (!level.value) {
            state.SkipWithError("the level does not parse");
            return;
        }
        playable = levels::ValidateLevel(*level.value, PackCatalogue()).Playable();
        benchmark::DoNotOptimize(playable);
    }
    state.counters["playable"] = playable ? 1 : 0;
}

void BM_ReadLargestPackLevel(benchmark::State& state) { Read(state, LargestPackLevel()); }
BENCHMARK(BM_ReadLargestPackLevel)->Unit(benchmark::kMicrosecond);
void BM_CheckLargestPackLevel(benchmark::State& state) { ReadAndCheck(state, LargestPackLevel()); }
BENCHMARK(BM_CheckLargestPackLevel)->Unit(benchmark::kMicrosecond);
void BM_ReadLargestAllowedBox(benchmark::State& state) { Read(state, LargestAllowedBox()); }
BENCHMARK(BM_ReadLargestAllowedBox)->Unit(benchmark::kMicrosecond);
void BM_CheckLargestAllowedBox(benchmark::State& state) { ReadAndCheck(state, LargestAllowedBox()); }
BENCHMARK(BM_CheckLargestAllowedBox)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(bench::RatioReporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* what : {"LargestPackLevel", "LargestAllowedBox"}) {
        const double read = reporter.Time(std::string("BM_Read") + what);
        const double check = reporter.Time(std::string("BM_Check") + what);
        if (read > 0 && check > 0)
            std::printf("%s: read and check / read alone %.1f; check %.0f us, %.0f us a face\n", what, check / read,
                        check - read, (check - read) / 4);
    }
    benchmark::Shutdown();
    return 0;
}
