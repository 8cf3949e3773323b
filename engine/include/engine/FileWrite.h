#pragma once
// Crash-safe file writing: every file the program writes replaces its whole content this way,
// so that a crash, a kill or a power cut at any instant leaves at the path either the old
// content or the new one, never a mix of both or a cut-short file.
//
// The bytes go to a temporary file beside the target ("<name>.tmp-<pid>-<n>"), which is
// flushed to disk and then renamed over the target; last the folder is flushed, so that the
// rename itself lasts. The folder must exist already (callers that want it create it). On a
// failure before the rename the old file is untouched and the temporary is removed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileWriteError {
    // The step that failed: "create", "write", "flush", "close" or "rename" (all on the
    // temporary; the old file is untouched), or "flush folder" (the new content is in place
    // but the rename may not survive a power cut).
    std::string step;
    std::filesystem::path file;       // the file that was to be written
    std::filesystem::path temporary;  // the temporary the first steps acted on
    int error = 0;                    // errno of the failed call

    // Whether the new content is already at the path (only after "flush folder").
    bool Replaced() const { return step == "flush folder"; }
    std::string ErrnoText() const;
    // One line for a log or an exception: "cannot write <temporary>: <errno text>", or
    // "wrote <file> but cannot flush folder <folder>: <errno text>".
    std::string Message() const;
};

// Replaces the content of `file` with `bytes` as described above. Empty when the new content
// is at the path and on disk. Before writing it removes the temporaries that writers of
// processes no longer running left beside `file`.
std::optional<FileWriteError> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Removes temporaries of `file` left by processes that no longer run (a live process may be
// writing its own).
void RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace engine
