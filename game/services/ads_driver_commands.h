#pragma once
// Automation driver commands that steer the simulated ad network, as QA would from its panel:
//   ads fill on|off   ads from now on load (or fail for lack of fill)
//   ads finish        the ad on screen ends its countdown (a rewarded video pays out)
//   ads close         the ad on screen is closed (before its end a rewarded video pays nothing)
//   ads state         what the network has loaded and shows
namespace engine {
class DriverCommands;
}

namespace tessaro {

void AddAdsDriverCommands(engine::DriverCommands& commands);

}  // namespace tessaro
