#pragma once
// Fixtures of the core tests: a runtime on a temporary folder that is both its writable data
// folder (data/) and an asset root (assets/Resources/...), files written into it, a small
// WAV writer, and the engine log's error lines.

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace coretest {

namespace fs = std::filesystem;

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("boxpaint-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::create_directories(root / "assets" / "Resources");
        engine::Log::SetEchoToStderr(false);
        engine::Log::Reset();
        runtime = std::make_unique<engine::Runtime>(Config());
    }
    ~CoreTest() override {
        runtime.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
        engine::Log::SetEchoToStderr(true);
    }

    engine::RuntimeConfig Config() const {
        engine::RuntimeConfig c;
        c.assetRoots = {root / "assets"};
        c.dataDir = root / "data";
        return c;
    }
    // A new runtime on the same folders, as after the process ended without quitting.
    void Relaunch() {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(Config());
    }
    // Writes a resource file ("Prefab/x.json") under the asset root.
    void PutResource(const std::string& relative, const std::string& content) const {
        const fs::path file = root / "assets" / "Resources" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    // A short 16-bit mono PCM clip.
    void PutClip(const std::string& relative, double seconds = 0.5) const {
        const fs::path file = root / "assets" / "Resources" / relative;
        fs::create_directories(file.parent_path());
        const int rate = 8000;
        const auto frames = static_cast<std::uint32_t>(seconds * rate);
        std::ofstream out(file, std::ios::binary);
        auto put = [&out](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        out.write("RIFF", 4);
        put(36 + frames * 2, 4);
        out.write("WAVEfmt ", 8);
        put(16, 4);
        put(1, 2);
        put(1, 2);
        put(rate, 4);
        put(rate * 2, 4);
        put(2, 2);
        put(16, 2);
        out.write("data", 4);
        put(frames * 2, 4);
        for (std::uint32_t i = 0; i < frames; ++i) put((i / 20) % 2 ? 0x0400 : 0xfc00, 2);
    }

    // Error lines of the engine log (the last ones it keeps), without the level prefix.
    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        const std::string prefix = "[error] ";
        for (const std::string& line : engine::Log::LastLines())
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
        return out;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Step(1.0 / 60.0);
    }

    fs::path root;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace coretest
