#pragma once
// Files of the resource folders that arrive after the program starts: the browser's first download
// holds what the first screens draw, and the rest comes in parts fetched in the background. An
// index in the first download (later-parts.json in the assets folder) names every later file,
// its part and, for a picture, its size, so that lookups answer at once and only the bytes wait:
// a picture not yet here is drawn as nothing, a sound is not played, and both are asked for
// first. Without an index (the desktop) nothing is pending.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/picture_header.h"

namespace engine::LaterFiles {

inline constexpr std::string_view INDEX_FILE = "later-parts.json";

// Reads the index (INDEX_FILE in the assets folder, whose paths it names relative to that folder);
// true when there is none (nothing pending). A broken index is reported in *error and leaves
// nothing pending: the files it names then count as missing rather than being waited for.
bool ReadIndex(const std::filesystem::path& index, std::string* error = nullptr);
void Clear();

// `file` is a path in the assets folder, relative ("Sprites/UI/Panel.png") or under the root.
bool Pending(std::string_view file);
// A pending picture's size, as the index gives it.
std::optional<PictureSize> PendingPictureSize(std::string_view file);
// The parts not yet arrived, in the order they are fetched.
std::vector<std::string> PendingParts();
// The parts asked for ahead of the others so far (something in them was drawn, played or waited
// for before it came), in the order asked.
std::vector<std::string> WantedParts();

// A resource path without extension ("Audios/Music/bgm_calm") whose file is still on its way.
bool Arriving(std::string_view resourcePath, std::initializer_list<std::string_view> extensions);
// Resource paths without extension ("Sprites/Icons/3/0"): true when none of them is pending;
// otherwise their parts are asked for ahead of the others.
bool Ready(const std::vector<std::string>& resourcePaths, std::initializer_list<std::string_view> extensions);
// Asks for the part holding `file` ahead of the others (nothing when it is not pending; once a part).
void Want(std::string_view file);
// The first playable frame is up: the parts may come, in order, in the background.
void FetchRest();

// The part's files are in the assets folder now. Unknown parts are ignored.
void Arrived(std::string_view part);
// Arrivals so far: what a frame draws changes with it (a picture drawn as nothing is drawn now).
std::uint64_t ArrivalCount();
// Called after each arrival, with the part's name (on the main thread).
std::uint64_t OnArrival(std::function<void(const std::string& part)> listener);
void RemoveArrivalListener(std::uint64_t id);

// Who fetches the parts (the page): empty functions on the desktop.
struct Host {
    std::function<void(const std::string& part)> want;
    std::function<void()> fetchRest;
};
void SetHost(Host host);

}  // namespace engine::LaterFiles
