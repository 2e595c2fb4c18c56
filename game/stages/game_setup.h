#pragma once
// What the stage builders need from the program: the settings it was started with and the
// player's data folder (for the services that keep files there).
#include <filesystem>
#include <memory>

#include "platform/host_page.h"
#include "platform/settings.h"

namespace tessaro {

struct GameSetup {
    std::shared_ptr<const platform::Settings> settings = std::make_shared<platform::Settings>();
    // Empty: no folder (tests); services that need one are left without their store.
    std::filesystem::path dataDir;
    // The page around the game; null: the device's own (platform::MakeHostPage, none on the desktop).
    std::shared_ptr<platform::HostPage> hostPage;
};

}  // namespace tessaro
