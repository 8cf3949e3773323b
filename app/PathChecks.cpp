/*
 * Tests the paths named by the options and returns a message for the first one that cannot be
 * used. FolderFault holds the test for a folder; OutputFileFault applies it to the folder around a
 * file, and CheckPaths puts the option's name in front. A missing Resources folder is only a
 * warning, collected separately. The answers hold for the moment of the check.
 */
#include "PathChecks.h"

#include <system_error>

namespace boxpaint::app {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Empty when `path` is an existing folder, else why it is not one.
std::optional<std::string> FolderFault(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, which may be set for a missing path as well; the plain message would
    // otherwise be lost.
    if (status.type() == fs::file_type::not_found) return "the folder " + Quoted(path) + " does not exist";
    if (ec) return "the folder " + Quoted(path) + " cannot be looked at: " + ec.message();
    if (!fs::is_directory(status)) return Quoted(path) + " is not a folder";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> OutputFileFault(const fs::path& file) {
    std::error_code ec;
    // False for a file that does not exist yet, which is the usual case for an output.
    if (fs::is_directory(file, ec)) return Quoted(file) + " is a folder, not a file";
    // A bare file name goes into the working folder, which exists.
    const fs::path folder = file.parent_path();
    if (folder.empty()) return std::nullopt;
    return FolderFault(folder);
}

std::optional<std::string> CheckPaths(const Options& options) {
    for (const fs::path& root : options.assetRoots) {
        if (auto fault = FolderFault(root)) return "--assets: " + *fault;
    }
    if (options.dumpState) {
        if (auto fault = OutputFileFault(*options.dumpState)) return "--dump-state: " + *fault;
    }
    if (options.screenshot) {
        if (auto fault = OutputFileFault(*options.screenshot)) return "--screenshot: " + *fault;
    }
    return std::nullopt;
}

std::vector<std::string> AssetRootWarnings(const Options& options) {
    std::vector<std::string> warnings;
    for (const fs::path& root : options.assetRoots) {
        std::error_code ec;
        // An error while looking counts as no folder, so it leads to the same warning.
        if (!fs::is_directory(root / "Resources", ec)) {
            warnings.push_back("--assets " + root.string() +
                               ": no Resources/ folder in it, so no resource is found there");
        }
    }
    return warnings;
}

}  // namespace boxpaint::app
