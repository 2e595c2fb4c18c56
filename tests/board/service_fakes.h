#pragma once
// The services the board calls, observed: sounds, haptics, analytics events, advertisements and
// the dialogs the play screen opens.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/ui/sprite.h"

namespace tessaro::testing {

struct ServiceCalls {
    std::vector<std::string> sounds;
    int haptics = 0;
    std::vector<std::string> events;
    int interstitials = 0;
    int rewardedAsked = 0;
    std::function<void()> pendingReward;  // the reward callback of the last rewarded video
    bool banner = false;
    int giftShown = 0;
    int pauseShown = 0;
};

// Publishes observed services in the root controller's slots.
void InstallServiceFakes(engine::Engine& eng);
void RemoveServiceFakes();
ServiceCalls& Calls();
// The rewarded video pays out.
void PayReward();

engine::Sprite FakeSprite(const std::string& path);

}  // namespace tessaro::testing
