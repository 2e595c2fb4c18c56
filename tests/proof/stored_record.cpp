/*
 * Reads back a run's saved data in stages: the file must exist, parse as a preference map and hold
 * the record before the record itself is read. The first stage to fail sets the problem text and
 * ends the read, so the flags show how far it got. A separate helper lists files by name prefix.
 */
#include "stored_record.h"

#include <fstream>
#include <sstream>

#include "engine/prefs/file_prefs.h"
#include "engine/prefs/prefs_xml.h"
#include "game/core/data_game_xml.h"

namespace tessaro::proof {

StoredRecord ReadStoredRecord(const std::filesystem::path& dataDir) {
    StoredRecord out;
    const auto file = dataDir / engine::FilePreferenceStore::FILE_NAME;
    std::error_code ec;
    out.fileExists = std::filesystem::exists(file, ec);
    if (!out.fileExists) {
        out.problem = "no preference file";
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto content = engine::ReadPrefsXml(text.str(), out.problem);
    if (!content) {
        // The right side is built before the assignment, so the parser's own message ends up
        // inside the longer one.
        out.problem = "torn or unreadable preference file (" + out.problem + "): " + text.str().substr(0, 300);
        return out;
    }
    out.fileReadable = true;
    auto it = content->strings.find("Tessaro");
    if (it == content->strings.end()) {
        out.problem = "no record under Tessaro";
        return out;
    }
    out.text = it->second;
    DataGameReadReport report = DataGameXml::Read(*out.text, out.record);
    out.recordClean = report.Clean();
    if (!out.recordClean) out.problem = "the record does not read back cleanly: " + report.documentProblem;
    return out;
}

std::vector<std::string> FilesStartingWith(const std::filesystem::path& dataDir, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code ec;
    // Given the error code, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

}  // namespace tessaro::proof
