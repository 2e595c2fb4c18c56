#include "platform/open_address.h"

#include <SDL.h>

#include "engine/runtime/service_log.h"
#include "engine/core/log.h"
#include "platform/settings_values.h"

namespace platform {

// The settings accept a store page by the same rule, so that one they take always opens.
bool IsOpenableAddress(const std::string& address) { return setting_form::IsStorePageUrl(address); }

bool OpenAddress(const std::string& address) {
    if (!IsOpenableAddress(address)) {
        engine::Log::Warn("refused to open an address that is not a plain https address");
        engine::ServiceLog::Record("open_address", "refused");
        return false;
    }
    engine::ServiceLog::Record("open_address", "open", {{"address", address}});
    // Headless runs and tests record the request only.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The null test comes first because std::string cannot be built from a null pointer.
    if (!driver || std::string(driver) == "dummy" || std::string(driver) == "offscreen") return true;
    return SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace platform
