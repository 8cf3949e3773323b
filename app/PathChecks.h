#pragma once
// What the command line names on disk, checked before the run reads or writes anything, so
// that a wrong path ends the run at once (exit status 2) instead of being found, or created,
// later. The checks only look; they create nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace boxpaint::app {

// A file the run will write (a dump, a screenshot) goes only into a folder that exists:
// the fault when the folder is missing or not a folder, or when `file` is itself a folder.
std::optional<std::string> OutputFileFault(const std::filesystem::path& file);

// The first fault among --assets (each must be an existing folder), --dump-state and
// --screenshot (OutputFileFault), as a message naming the option and the path.
std::optional<std::string> CheckPaths(const Options& options);

// One warning for each --assets folder that holds no Resources/ folder, which is where the
// game looks for what it loads.
std::vector<std::string> AssetRootWarnings(const Options& options);

}  // namespace boxpaint::app
