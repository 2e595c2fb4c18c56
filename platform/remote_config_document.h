#pragma once
// The remote configuration document, whichever way it was fetched: a JSON object whose values
// are strings, numbers or booleans (an object under "entries" is accepted too), as key-value
// text. Empty on malformed input.
#include <map>
#include <optional>
#include <string>

namespace platform {

std::optional<std::map<std::string, std::string>> ParseRemoteConfigDocument(const std::string& text);

}  // namespace platform
