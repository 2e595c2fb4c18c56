#pragma once
// What a data folder holds after a run: the record under "Tessaro" in prefs.xml, read the way
// the game reads it, and the leftovers a run may leave (unfinished writes, files set aside).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/core/data_game.h"

namespace tessaro::proof {

struct StoredRecord {
    bool fileExists = false;
    bool fileReadable = false;  // a well-formed preference map
    std::string problem;        // why it is not, or why the record under "Tessaro" is not clean
    std::optional<std::string> text;  // the value under "Tessaro"
    DataGame record;                  // that value read back (defaults where it has none)
    bool recordClean = false;         // every element of the record read without a fault

    // Readable file, a record present and read without a fault.
    bool Whole() const { return fileReadable && text && recordClean; }
};

StoredRecord ReadStoredRecord(const std::filesystem::path& dataDir);

// Files of the folder whose names begin with `prefix` (e.g. "prefs.xml.tmp-").
std::vector<std::string> FilesStartingWith(const std::filesystem::path& dataDir, const std::string& prefix);

}  // namespace tessaro::proof
