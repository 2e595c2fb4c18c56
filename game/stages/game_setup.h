#pragma once
// What the stage builders need from the program: the settings it was started with and the
// player's data folder (for the services that keep files there).
#include <filesystem>
#include <memory>

#include "platform/settings.h"

namespace tessaro {

struct GameSetup {
    std::shared_ptr<const platform::Settings> settings = std::make_shared<platform::Settings>();
    // Empty: no folder (tests); services that need one are left without their store.
    std::filesystem::path dataDir;
};

}  // namespace tessaro
