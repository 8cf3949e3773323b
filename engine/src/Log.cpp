/*
 * Formats each message as one line and passes it to a short history in memory, to standard error
 * and to an optional file. All functions share one LogState and hold its mutex while they use it.
 * OpenFile sets the byte limit that Write checks before each line; reaching it closes the file,
 * while history and echo go on.
 */
#include "engine/Log.h"

#include <cstdio>
#include <system_error>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::deque<std::string> last;
    int errors = 0;
    int warnings = 0;
    bool echo = true;
    std::ofstream file;
    std::uintmax_t fileBytes = 0;  // written to the file so far
    std::uintmax_t maxFileBytes = 0;
};

LogState& State() {
    // Built at the first call, so code that logs during static initialization finds it ready.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

// Native callbacks may log from other threads, so every entry point takes the lock.
void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::string line = std::string("[") + LevelName(level) + "] " + std::string(message);
    std::lock_guard lock(s.mutex);
    if (level == LogLevel::Error) ++s.errors;
    if (level == LogLevel::Warning) ++s.warnings;
    s.last.push_back(line);
    // One line goes in and at most one comes out, which holds the history at kKeptLines.
    if (s.last.size() > kKeptLines) s.last.pop_front();
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file.is_open()) {
        // The 1 is the newline. With a limit of 100 and 90 bytes written, a line of 9 characters
        // still fits, while one of 10 closes the file.
        if (s.fileBytes + line.size() + 1 <= s.maxFileBytes) {
            s.file << line << '\n' << std::flush;
            s.fileBytes += line.size() + 1;
        } else {
            s.file << "[warning] the log file reached its limit of " << s.maxFileBytes
                   << " bytes; later lines go to standard error only\n"
                   << std::flush;
            s.file.close();
        }
    }
}

bool Log::OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Closed first, because opening a stream that is already open fails.
    s.file.close();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (std::filesystem::exists(file, ec)) {
        // Keeps one earlier log: "run.log" becomes "run.log.1", replacing the one before. Errors
        // here go to ec and do not stop the opening below.
        std::filesystem::rename(file, std::filesystem::path(file) += ".1", ec);
    }
    s.file.open(file, std::ios::out | std::ios::trunc);
    s.fileBytes = 0;
    s.maxFileBytes = maxBytes;
    return s.file.is_open();
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Log::ErrorCount() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.errors;
}

int Log::WarningCount() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.warnings;
}

std::vector<std::string> Log::LastLines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A copy, so the caller can read it after the lock is gone.
    return {s.last.begin(), s.last.end()};
}

void Log::Reset() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Echo setting and open file stay as they are.
    s.last.clear();
    s.errors = 0;
    s.warnings = 0;
}

}  // namespace engine
