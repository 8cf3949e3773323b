// The preferences file as the engine loads it at start-up. A file that is not a preferences
// document is moved aside unchanged and the store starts empty; one that loads saves as a
// file that loads to the same values (its saved text is a fixed point).

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzDriver.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One folder for the process, emptied before each input.
const fs::path& Folder() {
    static const fs::path folder = [] {
        engine::Log::SetEchoToStderr(false);
        fs::path f = fs::temp_directory_path() / ("boxpaint-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(f);
        std::atexit([] { fs::remove_all(Folder()); });
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path file = folder / "prefs.json";
    const std::string text(fuzz::AsText(data, size));
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }

    engine::Log::Reset();
    engine::Preferences prefs(file);
    if (!fs::exists(file)) {
        // Refused: the only other file of the folder is the damaged one, byte for byte.
        fuzz::Require(engine::Log::ErrorCount() == 1, "a damaged preferences file is reported once");
        int others = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            ++others;
            fuzz::Require(ReadFile(entry.path()) == text, "a damaged preferences file is kept unchanged");
        }
        fuzz::Require(others == 1, "a damaged preferences file is moved aside, not lost");
        return 0;
    }
    fuzz::Require(engine::Log::ErrorCount() == 0, "a loaded preferences file reports no error");
    fuzz::Require(prefs.Save(), "loaded preferences save");
    const std::string saved = ReadFile(file);
    engine::Preferences reloaded(file);
    fuzz::Require(fs::exists(file) && engine::Log::ErrorCount() == 0, "saved preferences load again", saved);
    fuzz::Require(reloaded.Save(), "reloaded preferences save");
    fuzz::Require(ReadFile(file) == saved, "saved preferences load to the same values", saved);
    return 0;
}
