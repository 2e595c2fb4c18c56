/*
 * Reads a whole regular file into a string, up to a cap, and reports failures as a status with a
 * text. ReadSmallFile opens first and inspects the open descriptor, so kind and size belong to the
 * very file being read. The size from fstat only sets the first buffer; the read loop finds the
 * real end.
 */
#include "engine/core/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Units are powers of 1024: 1536 gives "1.5 kB", 1023 gives "1023 bytes".
std::string Size(std::size_t bytes) {
    char text[32];
    if (bytes >= 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    else if (bytes >= 1024)
        std::snprintf(text, sizeof text, "%.1f kB", double(bytes) / 1024.0);
    else
        std::snprintf(text, sizeof text, "%zu bytes", bytes);
    return text;
}

SmallFile Fail(SmallFile::Status status, std::string error) {
    SmallFile result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

// Closes the descriptor on every return path. Copying is deleted, as two owners would close the
// same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int err = errno;
        // ENOTDIR means a parent in the path is no folder, so the file cannot exist either.
        if (err == ENOENT || err == ENOTDIR) return Fail(SmallFile::Status::MISSING, std::strerror(err));
        return Fail(SmallFile::Status::UNREADABLE, std::strerror(err));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return Fail(SmallFile::Status::UNREADABLE, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Fail(SmallFile::Status::NOT_A_FILE, KindOf(info.st_mode));
    // Not refused yet: the loop still reads the first maxBytes, so a TOO_LARGE result carries the
    // start of the text.
    const bool tooLarge = std::size_t(info.st_size) > maxBytes;

    SmallFile result;
    result.status = SmallFile::Status::OK;
    result.text.resize(tooLarge ? maxBytes : std::size_t(info.st_size));
    std::size_t done = 0;
    // The file may grow while it is read: one byte past the cap tells.
    char extra = 0;
    while (true) {
        // With the buffer full, a one-byte read tells the end of the file from more data.
        char* into = done < result.text.size() ? result.text.data() + done : &extra;
        const std::size_t want = done < result.text.size() ? result.text.size() - done : 1;
        const ssize_t n = ::read(fd.get(), into, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(SmallFile::Status::UNREADABLE, std::strerror(errno));
        }
        if (n == 0) break;
        if (into == &extra) {
            if (result.text.size() >= maxBytes) {
                result.status = SmallFile::Status::TOO_LARGE;
                result.error = tooLarge ? Size(std::size_t(info.st_size)) + ", more than " + Size(maxBytes)
                                        : "grew past " + Size(maxBytes) + " while read";
                return result;
            }
            // Growth below the cap is kept. With size 10 and cap 12, two bytes are appended and a
            // thirteenth gives TOO_LARGE.
            result.text.push_back(extra);
        }
        done += std::size_t(n);
    }
    // Drops the zero bytes left at the end when the file shrank.
    result.text.resize(done);
    return result;
}

}  // namespace engine
