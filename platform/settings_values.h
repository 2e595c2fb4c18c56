#pragma once
// The forms each setting must have.
#include <cstddef>
#include <string_view>

namespace platform::setting_form {

bool IsAdAppKey(std::string_view text);          // 8 hexadecimal digits
bool IsAttributionKey(std::string_view text);    // 22 ASCII letters and digits
bool IsPackageId(std::string_view text);         // two or more dot-separated names, each a letter then letters, digits or _
// Longer addresses are cut or refused by some browsers.
inline constexpr std::size_t MAX_ADDRESS_LENGTH = 2048;

bool IsStorePageUrl(std::string_view text);      // https://host... (any case), at most MAX_ADDRESS_LENGTH characters
bool IsRemoteConfigUrl(std::string_view text);   // empty, or https://, http:// or file:// followed by something

}  // namespace platform::setting_form
