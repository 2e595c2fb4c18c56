#pragma once
// Outside documents (settings, the remote configuration, the reminder schedule, levels, maps,
// layouts, the saved record) are refused when nested deeper than their format can need, before
// anything walks them recursively: copying, printing or reading a value recurses once per level,
// and a few hundred kilobytes of brackets would otherwise overflow the stack.
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace engine {

// The data files need fewer than 10 levels.
inline constexpr int MAX_DATA_DEPTH = 16;
// A layout nests two levels per node of its tree; the deepest shipped one has 15.
inline constexpr int MAX_LAYOUT_DEPTH = 32;

// "nested deeper than N levels" when an array or object in the JSON text opens below `limit`
// levels; nothing when it does not (a syntax error is left to the parse that follows). Builds no
// value, so it is safe on any input.
std::optional<std::string> JsonNestingProblem(std::string_view text, int limit = MAX_DATA_DEPTH,
                                              bool ignoreComments = false);

// The same for an XML tree already parsed (pugixml parses without recursion), measured without
// recursion below `node`: its children are at depth 1.
std::optional<std::string> XmlNestingProblem(const pugi::xml_node& node, int limit = MAX_DATA_DEPTH);

}  // namespace engine
