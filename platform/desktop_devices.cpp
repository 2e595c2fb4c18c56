/*
 * Supplies the desktop's device services: SdlHaptics, a RemoteConfigFetcher for the given address,
 * and a null host page, which callers must test for.
 */
#include "platform/device_services.h"
#include "platform/remote_config_fetcher.h"
#include "platform/sdl_haptics.h"

namespace platform {

std::shared_ptr<Haptics> MakeDeviceHaptics() { return std::make_shared<SdlHaptics>(); }

std::shared_ptr<RemoteConfigService> MakeRemoteConfig(const std::string& address) {
    return std::make_shared<RemoteConfigFetcher>(address);
}

std::shared_ptr<HostPage> MakeHostPage() { return nullptr; }

}  // namespace platform
