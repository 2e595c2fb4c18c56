#pragma once
// The durable preference store: one file, prefs.xml, in the player's data folder. Every change
// is on disk when SetString/DeleteKey returns, replacing the file atomically, so a crash leaves
// either the old or the new value. A damaged file is moved aside and kept
// (prefs.xml.unreadable-<time>), its intact entries recovered; a file that exists but cannot be
// read (permissions, an I/O error, not a regular file) stays where it is and is never written
// over: the run goes on with empty preferences in memory.
#include <filesystem>

#include "engine/core/write_failure.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_xml.h"

namespace engine {

class FilePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "prefs.xml";
    // A record is a few kB; anything this large is not a preference file.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    // Reads dataDir/prefs.xml if it exists; the folder must exist.
    explicit FilePreferenceStore(std::filesystem::path dataDir);

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    std::map<std::string, std::string> All() const override { return content_.strings; }

    const std::filesystem::path& path() const { return path_; }
    // False when the file could not be read, or was damaged and could not be moved aside: then
    // nothing is written, so that file is never overwritten.
    bool writable() const { return writable_; }
    bool lastWriteSucceeded() const override { return lastWriteOk_; }

private:
    void Load();
    void SetAsideUnreadable(const std::string& reason, PrefsXmlContent salvaged);
    void Write();

    std::filesystem::path path_;
    WriteFailureNotice writeFailure_;
    PrefsXmlContent content_;
    bool writable_ = true;
    bool lastWriteOk_ = true;
};

}  // namespace engine
