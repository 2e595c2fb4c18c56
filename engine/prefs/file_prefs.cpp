/*
 * Keeps the preferences in memory and rewrites the whole XML file when they change. The
 * constructor loads the file once; damaged or oversized content is moved aside and its intact
 * entries are kept, while a file that cannot be read or moved turns writable_ off for the run.
 * Lookups then read only memory, and SetString and DeleteKey change memory first and then call
 * Write, so play goes on when the disk fails.
 */
#include "engine/prefs/file_prefs.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/small_file.h"
#include "engine/prefs/atomic_file.h"

namespace engine {
namespace {

// gmtime_r fills a local struct, so no buffer is shared with other threads. The 15 characters sort
// by time.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

// writeFailure_ is built from path_, so path_ must be declared before it in the class.
FilePreferenceStore::FilePreferenceStore(std::filesystem::path dataDir)
    : path_(std::move(dataDir) / FILE_NAME), writeFailure_(path_, "progress is kept in memory and saved as soon as a write works") {
    Load();
}

void FilePreferenceStore::Load() {
    SmallFile file = ReadSmallFile(path_, MAX_FILE_BYTES);
    switch (file.status) {
        case SmallFile::Status::MISSING:
            return;
        case SmallFile::Status::UNREADABLE:
        case SmallFile::Status::NOT_A_FILE:
            // Not damaged, only out of reach: never moved, never replaced.
            writable_ = false;
            Log::Error("preferences: the saved progress in {} could not be read ({}); playing with defaults, "
                       "and nothing is saved this run so that the file stays as it is",
                       path_.string(), file.error);
            return;
        case SmallFile::Status::TOO_LARGE:
            SetAsideUnreadable(file.error, SalvagePrefsXml(file.text));
            return;
        case SmallFile::Status::OK:
            break;
    }
    std::string error;
    auto content = ReadPrefsXml(file.text, error);
    if (!content) {
        SetAsideUnreadable(error, SalvagePrefsXml(file.text));
        return;
    }
    content_ = std::move(*content);
}

void FilePreferenceStore::SetAsideUnreadable(const std::string& reason, PrefsXmlContent salvaged) {
    const std::string base = path_.string() + ".unreadable-" + UtcStamp();
    std::filesystem::path aside = base;
    std::error_code ec;
    // rename would silently replace an earlier file of the same name, so a taken name gets -2,
    // then -3, until one is free.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        writable_ = false;
        Log::Error("preferences: {} is damaged ({}) and cannot be moved aside ({}); "
                   "nothing will be saved this run so that it is not overwritten",
                   path_.string(), reason, ec.message());
        return;
    }
    // Only memory holds the recovered entries now: path_ stays absent until the next change writes
    // it.
    content_ = std::move(salvaged);
    if (content_.strings.empty())
        Log::Warn("preferences: {} is damaged ({}); kept as {}, starting with empty preferences", path_.string(),
                  reason, aside.string());
    else
        Log::Warn("preferences: {} is damaged ({}); kept as {}, {} intact entr{} recovered", path_.string(), reason,
                  aside.string(), content_.strings.size(), content_.strings.size() == 1 ? "y" : "ies");
}

bool FilePreferenceStore::HasKey(const std::string& key) const { return content_.strings.count(key) > 0; }

std::string FilePreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = content_.strings.find(key);
    return it == content_.strings.end() ? fallback : it->second;
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
    if (!PrefsXmlCanHold(key) || !PrefsXmlCanHold(value)) {
        Log::Error("preferences: value of key '{}' contains a NUL character and cannot be stored", key);
        return;
    }
    // Stays in memory even if the write fails; a later successful one then saves it too.
    content_.strings[key] = value;
    Write();
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
    // An unknown key changes nothing, so it costs no write.
    if (content_.strings.erase(key) > 0) Write();
}

void FilePreferenceStore::Write() {
    if (!writable_) {
        // The reason was logged when writable_ was turned off, so writeFailure_ is left alone.
        lastWriteOk_ = false;
        return;
    }
    std::string error;
    lastWriteOk_ = WriteFileAtomically(path_, WritePrefsXml(content_), error);
    if (lastWriteOk_)
        writeFailure_.Succeeded();
    else
        writeFailure_.Failed(error);
}

}  // namespace engine
