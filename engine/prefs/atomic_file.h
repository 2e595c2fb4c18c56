#pragma once
// Replacing a file so that a crash at any moment leaves either the old or the new content on
// disk, never a mix: write a temporary file beside it, flush it to the device, rename it over the
// target, flush the folder. The two steps are separate so that tests can stop between them.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Prefix of the temporary files written for `target` ("prefs.xml.tmp-"); anything in the folder
// carrying it is a write that never finished.
std::string TempFilePrefix(const std::filesystem::path& target);

// Writes `content` to a new temporary file beside `target` and flushes it to the device.
// Returns the temporary file's path, or an empty path with `error` set.
std::filesystem::path WriteTempFile(const std::filesystem::path& target, std::string_view content,
                                    std::string& error);

// Renames `temp` over `target` and flushes the folder so that the rename itself is durable.
bool CommitTempFile(const std::filesystem::path& temp, const std::filesystem::path& target,
                    std::string& error);

// Both steps; on failure the temporary file is removed and `target` is untouched.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string& error);

// True for the name of a temporary file that WriteTempFile makes ("<file>.tmp-XXXXXX").
bool IsTempFileName(const std::string& name);

// Removes every unfinished temporary file in `folder`, of any file written here; returns how
// many there were. Only the folder's one writer may call it (engine/prefs/data_dir_lock.h): a
// temporary file of a running writer is a save in flight.
int RemoveUnfinishedWrites(const std::filesystem::path& folder);

}  // namespace engine
