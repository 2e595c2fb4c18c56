/*
 * Chooses the browser implementations of haptics, remote configuration and host page; callers
 * receive them as shared pointers to the general interfaces and need not know the browser classes.
 */
#include "platform/device_services.h"
#include "platform/web/browser_haptics.h"
#include "platform/web/browser_host_page.h"
#include "platform/web/browser_remote_config.h"

namespace platform {

std::shared_ptr<Haptics> MakeDeviceHaptics() { return std::make_shared<BrowserHaptics>(); }

std::shared_ptr<RemoteConfigService> MakeRemoteConfig(const std::string& address) {
    return std::make_shared<BrowserRemoteConfig>(address);
}

std::shared_ptr<HostPage> MakeHostPage() { return std::make_shared<BrowserHostPage>(); }

}  // namespace platform
