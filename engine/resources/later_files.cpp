/*
 * Keeps one process-wide table from file path to the part that brings it. ReadIndex fills the
 * table, lookups answer from it, Want passes a part to the host once, and Arrived drops the part's
 * files and tells the listeners. A file is pending exactly as long as it is in the table, so an
 * empty table means nothing is waited for. There is no locking here, so calls must not overlap
 * across threads.
 */
#include "engine/resources/later_files.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/nesting.h"
#include "engine/core/signal.h"
#include "engine/core/small_file.h"
#include "engine/resources/resources.h"

namespace engine::LaterFiles {
namespace {

struct Entry {
    std::string part;
    PictureSize size;
};

struct State {
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, Entry, std::less<>> files;  // relative to the assets folder
    std::vector<std::string> parts;                   // not yet arrived, in fetch order
    // A part stays listed after it has arrived; only Clear empties this.
    std::vector<std::string> wanted;                  // asked for first (once each)
    Host host;
    std::uint64_t arrivals = 0;
    Signal<const std::string&> arrival;
};

State& Slot() {
    static State state;
    return state;
}

// Lookups come relative or as full paths under the assets folder (what Resources::Find returns).
std::string_view Relative(std::string_view file) {
    const std::string& root = Resources::Root().string();
    // The slash test keeps a neighbouring folder from matching: with root "data", "data/a.png"
    // gives "a.png" while "database/a.png" is returned whole.
    if (!root.empty() && file.size() > root.size() && file.substr(0, root.size()) == root &&
        file[root.size()] == '/')
        return file.substr(root.size() + 1);
    return file;
}

// A member of a JSON object, or null when absent (operator[] on a const object must not be asked).
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    // Null fails the is_array, is_string and is_number_integer tests, so an absent member is
    // treated like one of the wrong type.
    static const nlohmann::json none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// The pointer leads into the table, so it must not be used once Clear or Arrived has removed the
// entry.
const Entry* Find(std::string_view file) {
    auto& files = Slot().files;
    if (files.empty()) return nullptr;
    auto it = files.find(Relative(file));
    return it == files.end() ? nullptr : &it->second;
}

}  // namespace

bool ReadIndex(const std::filesystem::path& index, std::string* error) {
    Clear();
    auto fail = [&](std::string why) {
        // Drops the parts already taken in, so an error halfway through leaves nothing pending.
        Clear();
        if (error) *error = index.string() + ": " + why;
        return false;
    };
    // The index of every later file of the game is some tens of kilobytes.
    const SmallFile read = ReadSmallFile(index, 4 << 20);
    if (read.status == SmallFile::Status::MISSING) return true;
    if (!read.ok()) return fail(read.error);
    if (auto deep = JsonNestingProblem(read.text)) return fail(*deep);
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so is
    // refused below.
    auto json = nlohmann::json::parse(read.text, nullptr, false);
    if (!json.is_object() || !Member(json, "parts").is_array()) return fail("not an index of parts");
    State& s = Slot();
    for (const auto& part : Member(json, "parts")) {
        if (!part.is_object() || !Member(part, "name").is_string() || !Member(part, "files").is_array())
            return fail("a part without a name or files");
        const std::string name = Member(part, "name").get<std::string>();
        s.parts.push_back(name);
        for (const auto& file : Member(part, "files")) {
            if (!file.is_object() || !Member(file, "path").is_string())
                return fail("a file without a path in part " + name);
            auto number = [&](const char* key) {
                const auto& n = Member(file, key);
                // A missing or non-integer size becomes 0, which PendingPictureSize answers with
                // nothing.
                return n.is_number_integer() ? n.get<int>() : 0;
            };
            // A path listed twice belongs to the part read last.
            s.files[Member(file, "path").get<std::string>()] = Entry{name, {number("width"), number("height")}};
        }
    }
    return true;
}

// The host, the listeners and the arrival count are kept, so reading an index again does not cut
// them off.
void Clear() {
    Slot().files.clear();
    Slot().parts.clear();
    Slot().wanted.clear();
}

bool Pending(std::string_view file) { return Find(file) != nullptr; }

std::optional<PictureSize> PendingPictureSize(std::string_view file) {
    const Entry* entry = Find(file);
    if (!entry || entry->size.width <= 0 || entry->size.height <= 0) return std::nullopt;
    return entry->size;
}

std::vector<std::string> PendingParts() { return Slot().parts; }
std::vector<std::string> WantedParts() { return Slot().wanted; }

// Only looks, where Ready also asks: "a/b" with ".ogg" and ".mp3" tests "a/b.ogg", then "a/b.mp3".
bool Arriving(std::string_view resourcePath, std::initializer_list<std::string_view> extensions) {
    if (Slot().files.empty()) return false;
    for (auto ext : extensions)
        if (Pending(std::string(resourcePath) + std::string(ext))) return true;
    return false;
}

bool Ready(const std::vector<std::string>& resourcePaths, std::initializer_list<std::string_view> extensions) {
    if (Slot().files.empty()) return true;
    bool ready = true;
    for (const auto& path : resourcePaths)
        for (auto ext : extensions) {
            const std::string file = path + std::string(ext);
            if (!Pending(file)) continue;
            // The loop goes on after a pending file, so one call asks for the parts of all of
            // them.
            Want(file);
            ready = false;
        }
    return ready;
}

void Want(std::string_view file) {
    State& s = Slot();
    const Entry* entry = Find(file);
    if (!entry || std::find(s.wanted.begin(), s.wanted.end(), entry->part) != s.wanted.end()) return;
    // Recorded before the host is called, so a nested Want for the same part returns at once.
    // Without a host the part is still recorded.
    s.wanted.push_back(entry->part);
    if (s.host.want) s.host.want(entry->part);
}

void FetchRest() {
    if (!Slot().parts.empty() && Slot().host.fetchRest) Slot().host.fetchRest();
}

void Arrived(std::string_view part) {
    State& s = Slot();
    auto it = std::find(s.parts.begin(), s.parts.end(), part);
    if (it == s.parts.end()) return;
    // Copied first, because the erase below destroys the element, and the name is still needed for
    // the files and the listeners.
    const std::string name = *it;
    s.parts.erase(it);
    std::erase_if(s.files, [&](const auto& file) { return file.second.part == name; });
    ++s.arrivals;
    // Listeners run last, when the part's files no longer count as pending and the count has
    // risen.
    s.arrival.Invoke(name);
}

std::uint64_t ArrivalCount() { return Slot().arrivals; }

std::uint64_t OnArrival(std::function<void(const std::string& part)> listener) {
    return Slot().arrival.AddListener(std::move(listener));
}

void RemoveArrivalListener(std::uint64_t id) { Slot().arrival.RemoveListener(id); }

void SetHost(Host host) { Slot().host = std::move(host); }

}  // namespace engine::LaterFiles
