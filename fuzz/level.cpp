// The level file as the game and the level tools read it: the parse with its shape checks,
// then the content checks and the solver over the game's catalogue. A refused file says why;
// an accepted one writes out and reads back the same, and every problem found has a reason.

#include <string>

#include "FuzzDriver.h"
#include "levels/LevelCheck.h"
#include "levels/LevelFile.h"

namespace {

const levels::Catalogue& GameCatalogue() {
    static const levels::Catalogue catalogue = [] {
        levels::Loaded<levels::Catalogue> loaded =
            levels::LoadCatalogueFile(BOXPAINT_SOURCE_ASSETS "/StreamingAssets/myJson.json");
        if (!loaded.value) fuzz::Fail("the game's catalogue does not load", loaded.error);
        return *loaded.value;
    }();
    return catalogue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const levels::Catalogue& catalogue = GameCatalogue();
    const std::string text(fuzz::AsText(data, size));
    const levels::Loaded<levels::Level> loaded = levels::ParseLevel(text);
    if (!loaded.value) {
        fuzz::Require(!loaded.error.empty(), "a refused level says why");
        return 0;
    }
    const std::string written = levels::LevelToText(*loaded.value);
    const levels::Loaded<levels::Level> again = levels::ParseLevel(written);
    fuzz::Require(again.value && levels::LevelToText(*again.value) == written, "a read level reads back the same",
                  written);

    const levels::Level& level = *loaded.value;
    // The checks refuse absurd sizes themselves, before anything is sized by them.
    const levels::LevelCheck check = levels::ValidateLevel(level, catalogue);
    for (const levels::LevelProblem& problem : check.problems)
        fuzz::Require(!problem.reason.empty(), "a level problem has a reason");
    return 0;
}
