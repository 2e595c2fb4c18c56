/*
 * Vets an address character by character, records the request whether refused or accepted, and
 * only then asks SDL to open it.
 */
#include "platform/open_address.h"

#include <SDL.h>

#include <cctype>

#include "engine/runtime/service_log.h"
#include "engine/core/log.h"

namespace platform {

bool IsOpenableAddress(const std::string& address) {
    // The bare prefix is 8 characters long, so at least one more must follow.
    if (address.rfind("https://", 0) != 0 || address.size() <= 8 || address.size() > 2048) return false;
    // With a signed char, bytes from 0x80 up would be negative and refused as control characters.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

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
