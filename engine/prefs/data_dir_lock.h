#pragma once
// One writer per data folder. The running copy that writes a folder holds an advisory lock
// (flock) on its lock file for as long as it runs; the system lets go of it when the process
// ends, however it ends, so a killed copy never leaves the folder locked. A copy that finds the
// lock held must not write anything in the folder: the other copy's record would be overwritten
// with an older one. The writer that takes the lock cleans what a dead writer left mid-write.
#include <filesystem>
#include <string>

namespace engine {

class DataDirLock {
public:
    static constexpr const char* FILE_NAME = "tessaro.lock";

    enum class Status {
        HELD,      // this process is the folder's writer
        TAKEN,     // another running copy is
        UNKNOWN,   // the lock file cannot be made (a read-only folder): no one can tell
    };

    // Tries once, without waiting. Once held, removes the unfinished temporary files of every
    // atomically written file in the folder (engine/prefs/atomic_file.h): no one else writes
    // there, so they are a dead writer's.
    static DataDirLock Acquire(const std::filesystem::path& dataDir);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    Status status() const { return status_; }
    // TAKEN: the holder's process id as it wrote it (0 when unknown); UNKNOWN: why.
    long holder() const { return holder_; }
    const std::string& error() const { return error_; }
    // HELD: how many unfinished writes were removed.
    int leftoversRemoved() const { return leftoversRemoved_; }

private:
    DataDirLock() = default;
    void Release();

    int fd_ = -1;
    Status status_ = Status::UNKNOWN;
    long holder_ = 0;
    int leftoversRemoved_ = 0;
    std::string error_;
};

}  // namespace engine
