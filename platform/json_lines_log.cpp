/*
 * Turns one JSON record into a single line, appends it to the log file and forces it to disk. The
 * file is opened and closed on each call, so no descriptor is held between records. Failures go to
 * failure_ and come back as false.
 */
#include "platform/json_lines_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace platform {

bool JsonLinesLog::Append(const nlohmann::json& record) const {
    // Texts come from data files: a bad byte must not make the line itself fail.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Without O_NONBLOCK, opening a pipe that nobody reads would hang the caller; with it the open
    // fails at once.
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        failure_.Failed(std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    // A write may take only part of the line; the rest follows from done.
    while (done < line.size()) {
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_.Failed(n < 0 ? std::strerror(errno) : "nothing written");
            ::close(fd);
            return false;
        }
        done += std::size_t(n);
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // a pipe or a device cannot be synced
    if (!synced) failure_.Failed(std::strerror(errno));
    ::close(fd);
    return synced;
}

std::string NowIso8601() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Milliseconds past the whole second: 1700000000007 gives 7, printed below as .007.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03lldZ", buf, static_cast<long long>(ms));
    return out;
}

}  // namespace platform
