/*
 * Takes the lock on the data folder and words the refusal when another copy has it.
 * ClaimDataFolder logs what the lock attempt found and returns the lock itself. TellFolderInUse
 * takes its text from FolderInUseMessage and goes from standard error to a message box to a drawn
 * window, stopping at the first of the two that shows.
 */
#include "app/data_folder.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/log.h"

namespace tessaro {

engine::DataDirLock ClaimDataFolder(const std::filesystem::path& dataDir) {
    auto lock = engine::DataDirLock::Acquire(dataDir);
    switch (lock.status()) {
        case engine::DataDirLock::Status::TAKEN:
            break;
        case engine::DataDirLock::Status::UNKNOWN:
            engine::Log::Warn("data folder: {}; a second copy of Tessaro on {} would not be noticed", lock.error(),
                              dataDir.string());
            break;
        case engine::DataDirLock::Status::HELD:
            if (int removed = lock.leftoversRemoved(); removed > 0)
                engine::Log::Warn("data folder: removed {} unfinished write(s) of an earlier run in {}", removed,
                                  dataDir.string());
            break;
    }
    return lock;
}

std::string FolderInUseMessage(const std::filesystem::path& dataDir, long holder) {
    // A holder of 0 or less adds nothing to the sentence; 4711 adds " (process 4711)".
    std::string who = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
    return "Tessaro is already open" + who + " with the data folder " + dataDir.string() +
           ". Play there, or close it and start again: this copy has changed nothing.";
}

void TellFolderInUse(const std::filesystem::path& dataDir, long holder, const std::optional<SentenceWindowOptions>& window) {
    const std::string message = FolderInUseMessage(dataDir, holder);
    std::fprintf(stderr, "tessaro: %s\n", message.c_str());
    // SDL returns 0 once the box has been shown, so only a failed box goes on to the drawn window.
    if (!window || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Tessaro", message.c_str(), nullptr) == 0)
        return;
    engine::Log::Warn("cannot show the message box ({}): saying it in a window of its own", SDL_GetError());
    if (std::string error; !ShowSentenceWindow("Tessaro", message, *window, &error))
        engine::Log::Warn("cannot show that window either: {}", error);
}

}  // namespace tessaro
