#include "platform/json_lines_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace platform {

bool JsonLinesLog::Append(const nlohmann::json& record) const {
    // Texts come from data files: a bad byte must not make the line itself fail.
    // A line cut short that could not be taken back is ended first, so that the next stands alone.
    std::string line = lineLeftOpen_ ? "\n" : "";
    line += record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        failure_.Failed(std::strerror(errno));
        return false;
    }
    struct stat before {};
    const bool regular = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
    std::size_t done = 0;
    while (done < line.size()) {
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_.Failed(n < 0 ? std::strerror(errno) : "nothing written");
            // A full disk takes part of a line: the part is taken back.
            if (done > 0) lineLeftOpen_ = !(regular && ::ftruncate(fd, before.st_size) == 0);
            ::close(fd);
            return false;
        }
        done += std::size_t(n);
    }
    lineLeftOpen_ = false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // a pipe or a device cannot be synced
    if (!synced) failure_.Failed(std::strerror(errno));
    ::close(fd);
    return synced;
}

std::string NowIso8601() { return Iso8601(std::chrono::system_clock::now()); }

std::string Iso8601(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // Whole seconds rounded down, so that the milliseconds of a time before 1970 count up too.
    const auto second = floor<seconds>(when);
    const std::time_t t = std::time_t(second.time_since_epoch().count());
    const int ms = int(duration_cast<milliseconds>(when - second).count());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[64];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, ms);
    return out;
}

}  // namespace platform
