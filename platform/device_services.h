#pragma once
// The device services whose implementation differs between the desktop and the browser, chosen
// at build time: desktop_devices.cpp (a game controller's rumble, libcurl and files) or
// web/browser_devices.cpp (navigator.vibrate, the fetch API, the page around the game).
#include <memory>
#include <string>

#include "platform/haptics.h"
#include "platform/host_page.h"
#include "platform/remote_config_service.h"

namespace platform {

std::shared_ptr<Haptics> MakeDeviceHaptics();
// The remote configuration from `address` (empty: none, its dependency check says so).
std::shared_ptr<RemoteConfigService> MakeRemoteConfig(const std::string& address);
// The page the game runs in; null where there is none (the desktop).
std::shared_ptr<HostPage> MakeHostPage();

}  // namespace platform
