/*
 * Checks the written form of settings such as keys, package names and addresses; it keeps no state
 * and looks at nothing but the characters. The web address checks share one path: the scheme is
 * matched in any case, the next character must be able to begin a host, and then the whole text is
 * scanned for characters that have no place in an address.
 */
#include "platform/settings_values.h"

#include <algorithm>
#include <cctype>

namespace platform::setting_form {
namespace {

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test must come first, because std::equal reads prefix.size() characters from text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

// No spaces, control characters or quotes anywhere in an address handed to the system.
bool IsPlainAddressText(std::string_view text) {
    // Without the cast, a platform with signed char would see bytes from 0x80 up as negative and
    // refuse them as control characters.
    return std::none_of(text.begin(), text.end(), [](char c) {
        unsigned char u = (unsigned char)c;
        return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`';
    });
}

// scheme://X... with a non-empty host part.
bool IsAddressWithScheme(std::string_view text, std::string_view scheme) {
    if (!StartsWithNoCase(text, scheme)) return false;
    std::string_view rest = text.substr(scheme.size());
    return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#' && IsPlainAddressText(text);
}

}  // namespace

bool IsAdAppKey(std::string_view text) { return text.size() == 8 && std::all_of(text.begin(), text.end(), IsHexDigit); }

bool IsAttributionKey(std::string_view text) {
    return text.size() == 22 && std::all_of(text.begin(), text.end(), IsAsciiAlnum);
}

bool IsPackageId(std::string_view text) {
    if (text.empty() || text.size() > 255) return false;
    int names = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        // "com.example" gives "com", then "example" from index 4, so two names. In "com." the
        // start equals the size, which substr allows, and the empty name is refused.
        std::string_view name = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (name.empty() || !IsAsciiLetter(name[0]) ||
            !std::all_of(name.begin(), name.end(), [](char c) { return IsAsciiAlnum(c) || c == '_'; }))
            return false;
        ++names;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return names >= 2;
}

bool IsStorePageUrl(std::string_view text) {
    return text.size() <= MAX_ADDRESS_LENGTH && IsAddressWithScheme(text, "https://");
}

bool IsRemoteConfigUrl(std::string_view text) {
    if (text.empty()) return true;
    if (StartsWithNoCase(text, "file://"))
        return text.size() > 7 && std::none_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20; });
    return IsAddressWithScheme(text, "https://") || IsAddressWithScheme(text, "http://");
}

}  // namespace platform::setting_form
