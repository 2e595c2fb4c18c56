/*
 * Turns the text of a remote configuration document into a flat map of strings, refusing text that
 * is nested too deeply, malformed or not an object.
 */
#include "platform/remote_config_document.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/nesting.h"

namespace platform {

std::optional<std::map<std::string, std::string>> ParseRemoteConfigDocument(const std::string& text) {
    if (auto deep = engine::JsonNestingProblem(text)) {
        engine::Log::Warn("remote configuration: the document is {}; it is ignored", *deep);
        return std::nullopt;
    }
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // tests.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    // Read in place: the document is outside input, never copied.
    const nlohmann::json* values = &doc;
    // An "entries" object replaces the top level entirely, so keys beside it are not read. If
    // "entries" is not an object, the top level is used.
    if (auto entries = doc.find("entries"); entries != doc.end() && entries->is_object()) values = &*entries;
    std::map<std::string, std::string> out;
    // Nulls, arrays and nested objects match no branch and are left out without failing the
    // document. Non-negative integers take the unsigned branch, negative ones the signed branch.
    for (auto& [k, v] : values->items()) {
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
