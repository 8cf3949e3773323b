#include "engine/FileWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Temporary files are named "<file>.tmp-<pid>-<n>" so that leftovers of a killed process can
// be told from a write in progress in a live one.
std::string TemporaryPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

bool WriteAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string FileWriteError::ErrnoText() const { return std::generic_category().message(error); }

std::string FileWriteError::Message() const {
    if (Replaced())
        return "wrote " + file.string() + " but cannot flush folder " + FolderOf(file).string() + ": " + ErrnoText();
    return "cannot " + step + " " + temporary.string() + ": " + ErrnoText();
}

std::optional<FileWriteError> WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    RemoveStaleTemporaries(file);
    const fs::path folder = FolderOf(file);
    static std::atomic<unsigned> sequence{0};
    FileWriteError failure;
    failure.file = file;
    failure.temporary =
        folder / (TemporaryPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(sequence.fetch_add(1)));
    const auto fail = [&failure](const char* step, int error) {
        failure.step = step;
        failure.error = error;
        return failure;
    };

    const int fd = ::open(failure.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create", errno);
    // The content must be on disk before the rename makes it the file, or a power cut could
    // leave the new name pointing at empty content.
    const char* failedStep = nullptr;
    int error = 0;
    if (!WriteAll(fd, bytes))
        failedStep = "write";
    else if (::fsync(fd) != 0)
        failedStep = "flush";
    if (failedStep) error = errno;
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "close";
        error = errno;
    }
    if (!failedStep && ::rename(failure.temporary.c_str(), file.c_str()) != 0) {
        failedStep = "rename";
        error = errno;
    }
    if (failedStep) {
        ::unlink(failure.temporary.c_str());
        return fail(failedStep, error);
    }

    // The rename itself is only durable once the folder is flushed (some file systems cannot
    // flush a folder and say EINVAL: nothing more can be done there).
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return fail("flush folder", errno);
    const bool flushed = ::fsync(folderFd) == 0 || errno == EINVAL;
    error = errno;
    ::close(folderFd);
    if (!flushed) return fail("flush folder", error);
    return std::nullopt;
}

void RemoveStaleTemporaries(const fs::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        long pid = 0;
        const char* first = name.data() + prefix.size();
        const auto parsed = std::from_chars(first, name.data() + name.size(), pid);
        if (parsed.ec != std::errc() || pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        // Only files of a process that no longer exists; another live process may be writing.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

}  // namespace engine
