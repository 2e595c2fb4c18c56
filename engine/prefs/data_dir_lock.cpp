#include "engine/prefs/data_dir_lock.h"

#include "engine/prefs/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace engine {
namespace {

long ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    return n > 0 ? std::strtol(text, nullptr, 10) : 0;
}

// For the second copy's message only; the lock itself is what counts.
void WriteHolder(int fd) {
    const std::string pid = std::to_string(long(::getpid())) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // Nothing to do: a lock file without a process id still locks.
    }
}

}  // namespace

DataDirLock DataDirLock::Acquire(const std::filesystem::path& dataDir) {
    DataDirLock lock;
    const auto path = dataDir / FILE_NAME;
    // Never truncated at open: the holder's process id is in it.
    lock.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock.fd_ < 0) {
        lock.error_ = "cannot open " + path.string() + ": " + std::strerror(errno);
        return lock;
    }
    int result;
    do result = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        lock.status_ = Status::HELD;
        WriteHolder(lock.fd_);
        lock.leftoversRemoved_ = RemoveUnfinishedWrites(dataDir);
        return lock;
    }
    if (errno == EWOULDBLOCK) {
        lock.status_ = Status::TAKEN;
        lock.holder_ = ReadHolder(lock.fd_);
    } else {
        lock.error_ = "cannot lock " + path.string() + ": " + std::strerror(errno);
    }
    lock.Release();
    return lock;
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      status_(other.status_),
      holder_(other.holder_),
      leftoversRemoved_(other.leftoversRemoved_),
      error_(std::move(other.error_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        status_ = other.status_;
        holder_ = other.holder_;
        leftoversRemoved_ = other.leftoversRemoved_;
        error_ = std::move(other.error_);
    }
    return *this;
}

DataDirLock::~DataDirLock() { Release(); }

void DataDirLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets go of the lock
    fd_ = -1;
}

}  // namespace engine
