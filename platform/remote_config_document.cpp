/*
 * Flattens a JSON object into a map of text values, leaving out nulls, lists and nested objects.
 */
#include "platform/remote_config_document.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace platform {

std::optional<std::map<std::string, std::string>> ParseRemoteConfigDocument(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    // An object under entries replaces the whole document, so keys beside it are ignored.
    if (doc.contains("entries") && doc["entries"].is_object()) doc = doc["entries"];
    std::map<std::string, std::string> out;
    // The unsigned test comes first because is_number_integer is true for unsigned numbers as
    // well.
    for (auto& [k, v] : doc.items()) {
        if (v.is_string())
            out[k] = v.get<std::string>();
        else if (v.is_number_unsigned())  // beyond a signed 64-bit number its text stays as it was
            out[k] = std::to_string(v.get<std::uint64_t>());
        else if (v.is_number_integer())
            out[k] = std::to_string(v.get<long long>());
        else if (v.is_number() || v.is_boolean())
            out[k] = v.dump();
    }
    return out;
}

}  // namespace platform
