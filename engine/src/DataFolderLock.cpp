/*
 * Claims a data folder for one process by holding an exclusive flock on a file inside it. The
 * constructor makes the folder if it is missing, takes the lock, then proves with a trial write
 * that saves can land there, leaving the outcome in m_status and m_message. The destructor closes
 * the descriptor, which releases the lock.
 */
#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/FileWrite.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string ErrnoText(int error) { return std::generic_category().message(error); }
}  // namespace

DataFolderLock::DataFolderLock(const fs::path& folder, std::string_view lockName) {
    const std::string name = "data folder " + folder.string();
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (status.type() == fs::file_type::not_found) {
        fs::create_directories(folder, ec);
        if (ec) {
            m_message = name + " cannot be made: " + ec.message();
            return;
        }
    } else if (!fs::is_directory(status)) {
        m_message = name + (ec                            ? " cannot be read: " + ec.message()
                            : fs::is_regular_file(status) ? " is a file, not a folder"
                                                          : " is not a folder");
        return;
    }

    const fs::path lockFile = folder / std::string(lockName);
    // A flock belongs to the open file, so without O_CLOEXEC a program started by exec could
    // inherit the descriptor and keep the lock.
    m_fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        m_message = name + " cannot be written: " + ErrnoText(errno) + " (opening " + lockFile.string() + ")";
        return;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved first because close may overwrite it.
        const int error = errno;
        ::close(m_fd);
        // Resetting the descriptor stops the destructor from closing that number a second time.
        m_fd = -1;
        if (error == EWOULDBLOCK) {
            m_status = Status::InUse;
            m_message = name + " is in use by another process";
        } else {
            m_message = name + " cannot be locked: " + ErrnoText(error);
        }
        return;
    }

    // Holding the lock, prove that a save can land here.
    const fs::path probe = folder / ".write-probe";
    if (const auto failure = WriteFileAtomically(probe, "probe\n")) {
        m_message = name + " cannot be written: " + failure->Message();
        // Replaced means the probe did get its final name and only the folder flush failed, so it
        // has to be removed here.
        if (failure->Replaced()) fs::remove(probe, ec);
        return;
    }
    fs::remove(probe, ec);
    m_status = Status::Held;
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace engine
