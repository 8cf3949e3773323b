#pragma once
// An exclusive hold on a writable data folder, so that two processes never write the same
// files. Taking it makes the folder when it is missing, locks a lock file in it without
// waiting (flock: the kernel drops the lock when the process ends, however it ends), and then
// proves that the folder can be written by writing a probe file through WriteFileAtomically
// and removing it. A process that finds the lock held touches nothing but the lock file,
// which it only opens. The lock file stays in the folder; it holds no data.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolderLock {
public:
    enum class Status {
        Held,      // this process holds the folder and can write in it
        InUse,     // another process holds it
        Unusable,  // not a folder, or it cannot be made or written
    };

    // Tries to take `folder`, locking the file `lockName` in it.
    DataFolderLock(const std::filesystem::path& folder, std::string_view lockName);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Status GetStatus() const { return m_status; }
    bool Held() const { return m_status == Status::Held; }
    // Why the folder was not taken, naming it; empty when it is held.
    const std::string& Message() const { return m_message; }

private:
    Status m_status = Status::Unusable;
    std::string m_message;
    int m_fd = -1;  // the open lock file while held
};

}  // namespace engine
