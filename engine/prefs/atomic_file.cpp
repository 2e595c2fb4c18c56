/*
 * Saves a file in two steps: the content goes to a uniquely named temporary file in the target's
 * own folder, and that file is then renamed over the target. Both share a folder because rename
 * works only within one file system. The temporary names follow a fixed pattern, by which the
 * clean-up finds what a killed process left behind.
 */
#include "engine/prefs/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/prefs/storage_sync.h"

namespace engine {
namespace {

// Reads errno, so it has to run before any other call that may change it, such as unlink or close.
std::string LastError(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// write may take only part of the data: after 4096 of 10000 bytes the loop goes on with the other
// 5904. A call interrupted before writing anything is repeated.
bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= std::size_t(n);
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    auto folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

std::string TempFilePrefix(const std::filesystem::path& target) { return target.filename().string() + ".tmp-"; }

std::filesystem::path WriteTempFile(const std::filesystem::path& target, std::string_view content,
                                    std::string& error) {
    std::string pattern = (FolderOf(target) / (TempFilePrefix(target) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkstemp fills in the X's in place, so it needs a writable, zero-terminated buffer.
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = LastError("cannot create", pattern);
        return {};
    }
    std::filesystem::path temp(name.data());
    bool ok = WriteAll(fd, content);
    if (!ok) error = LastError("cannot write", temp);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = LastError("cannot flush", temp);
    }
    // close runs even after a failure, and the test of ok keeps its error from replacing the first
    // one.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = LastError("cannot close", temp);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

bool CommitTempFile(const std::filesystem::path& temp, const std::filesystem::path& target, std::string& error) {
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = LastError("cannot rename " + temp.string() + " to", target);
        ::unlink(temp.c_str());
        return false;
    }
    auto folder = FolderOf(target);
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error = LastError("cannot open folder", folder);
        return false;
    }
    bool ok = ::fsync(dir) == 0;
    if (!ok) error = LastError("cannot flush folder", folder);
    ::close(dir);
    if (ok) SyncDurableStorage(target);
    return ok;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string& error) {
    auto temp = WriteTempFile(target, content, error);
    return !temp.empty() && CommitTempFile(temp, target, error);
}

// "prefs.xml.tmp-a1B2c3" has 20 characters, so the marker is looked for at 20 - 6 - 5 = 9. The
// last six characters are not checked, and a name with nothing before the marker is refused.
bool IsTempFileName(const std::string& name) {
    constexpr std::string_view marker = ".tmp-";
    constexpr std::size_t suffix = 6;  // mkstemp's XXXXXX
    if (name.size() <= marker.size() + suffix) return false;
    return name.compare(name.size() - suffix - marker.size(), marker.size(), marker) == 0;
}

int RemoveUnfinishedWrites(const std::filesystem::path& folder) {
    std::error_code ec;
    // Collected first, as removing files during the walk could disturb the iterator.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (IsTempFileName(entry.path().filename().string()) && entry.is_regular_file(ec)) stale.push_back(entry.path());
    int removed = 0;
    for (const auto& path : stale) removed += std::filesystem::remove(path, ec) ? 1 : 0;
    return removed;
}

}  // namespace engine
