#pragma once
// Reading a small file the game keeps or is pointed at (the preference file, settings, the
// reminder schedule, a remote configuration file) whole, without ever blocking or swallowing a
// device: only regular files are read (a FIFO, a terminal or a link to /dev/zero is refused
// before a byte is read) and never more than the cap fitting that file.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct SmallFile {
    enum class Status {
        OK,
        MISSING,     // no such file
        NOT_A_FILE,  // a folder, a FIFO, a device, ...
        TOO_LARGE,   // larger than the cap
        UNREADABLE,  // it exists but cannot be read: permissions, an I/O error
    };
    Status status = Status::MISSING;
    std::string text;   // the content when OK; when TOO_LARGE, its first bytes up to the cap
    std::string error;  // why not, for a message: "permission denied", "a FIFO", "3.0 MB, more than 1 MB"

    bool ok() const { return status == Status::OK; }
};

SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
