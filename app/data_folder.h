#pragma once
// The data folder this run writes: claimed before anything reads or writes it, held until the
// program ends. A second copy on the same folder is told so and goes no further.
#include <filesystem>
#include <optional>
#include <string>

#include "app/sentence_window.h"

#include "engine/prefs/data_dir_lock.h"

namespace tessaro {

// The exit status of a copy that found its data folder in use.
constexpr int FOLDER_IN_USE_STATUS = 3;

// The folder's lock: HELD; TAKEN, when another copy holds it (the caller goes no further);
// UNKNOWN, when none can be taken (the run goes on as the only one, with a warning).
engine::DataDirLock ClaimDataFolder(const std::filesystem::path& dataDir);

// What the player is told when another copy holds the folder.
std::string FolderInUseMessage(const std::filesystem::path& dataDir, long holder);

// Tells the player: on standard error, and when the run has a window (`window`) in a message
// box, or in a window of its own where the system cannot show one.
void TellFolderInUse(const std::filesystem::path& dataDir, long holder, const std::optional<SentenceWindowOptions>& window);

}  // namespace tessaro
