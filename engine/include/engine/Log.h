#pragma once
// The engine log: one stream of information, warning and error lines, written to standard
// error and to a log file in the writable data folder. The last lines and the counts stay
// readable so that the automation interface can report them.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static constexpr std::size_t kKeptLines = 50;

    static void Write(LogLevel level, std::string_view message);

    // Joins the arguments with operator<< and no separator: Log::Error("资源错误", name).
    template <class... Args>
    static void Info(const Args&... args) {
        Write(LogLevel::Info, Join(args...));
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Write(LogLevel::Warning, Join(args...));
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Write(LogLevel::Error, Join(args...));
    }

    // The most a log file holds: past it, one warning ends the file and later lines go to
    // standard error (and the kept lines) only, so a run that logs without end cannot fill
    // the disk.
    static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

    // Starts (or moves) the log file; the previous run's file is kept as NAME.1 (replacing
    // the one before it). The file takes at most `maxBytes` bytes.
    static bool OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxFileBytes);
    static void CloseFile();
    // Lines go to standard error unless this is switched off (tests keep their output clean).
    static void SetEchoToStderr(bool echo);

    static int ErrorCount();
    static int WarningCount();
    // The last kKeptLines lines, oldest first, each as "[level] message".
    static std::vector<std::string> LastLines();
    // Clears counts and kept lines (a new run in the same process, e.g. a test).
    static void Reset();

    template <class... Args>
    static std::string Join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

}  // namespace engine
