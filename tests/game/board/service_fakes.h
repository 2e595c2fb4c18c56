#pragma once
// The real services the board calls (audio, ads, analytics, dialogs), published in the root
// controller's slots over recording devices: what was played, shown and logged can be read back.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"

namespace tessaro::testing {

struct ServiceCalls {
    std::vector<std::string> sounds;  // clips played, by resource path
    int haptics = 0;
    std::vector<std::string> events;  // analytics events whose name starts with "win_game_"
    int interstitials = 0;            // interstitials shown
    int rewardedShown = 0;            // rewarded videos started
    bool rewardedAvailable = true;
    int giftShown = 0;
    int pauseShown = 0;
};

// Copies the sound effects into the test's assets folder and publishes the services.
void InstallServiceFakes(const std::filesystem::path& assets);
void RemoveServiceFakes();
ServiceCalls& Calls();
// The rewarded video pays out; the reward runs one frame later, as the SDK delivers it.
void PayReward();

engine::Sprite FakeSprite(const std::string& path);

}  // namespace tessaro::testing
