/*
 * Measures how deeply a document nests and returns a message once a limit is passed. JSON is
 * measured from its text, by a SAX parse whose handler refuses to go on. XML is measured on the
 * parsed tree, walked with one node handle and a counter.
 */
#include "engine/core/nesting.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace engine {
namespace {

using nlohmann::json;

std::string TooDeep(int limit) { return "nested deeper than " + std::to_string(limit) + " levels"; }

// Counts the open arrays and objects and stops the parse at the first one past the limit.
class DepthCounter final : public nlohmann::json_sax<json> {
public:
    explicit DepthCounter(int limit) : limit_(limit) {}
    bool tooDeep() const { return tooDeep_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Returning false stops the parse at once. With a limit of 2, "[[[" counts 1, 2, 3 and the
    // third is refused; exactly `limit` levels pass.
    bool Open() {
        if (++depth_ <= limit_) return true;
        tooDeep_ = true;
        return false;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int limit_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

std::optional<std::string> JsonNestingProblem(std::string_view text, int limit, bool ignoreComments) {
    DepthCounter counter(limit);
    // The result is ignored because false can also mean a syntax error; only the flag tells the
    // two apart.
    json::sax_parse(text.begin(), text.end(), &counter, json::input_format_t::json, /*strict=*/true, ignoreComments);
    if (counter.tooDeep()) return TooDeep(limit);
    return std::nullopt;
}

std::optional<std::string> XmlNestingProblem(const pugi::xml_node& node, int limit) {
    // Depth first by the sibling and parent links, as pugixml walks its own trees.
    int depth = 0;
    pugi::xml_node at = node.first_child();
    if (!at) return std::nullopt;
    depth = 1;
    while (at && at != node) {
        // Text nodes count as well: from the document, <a>hi</a> reaches depth 2.
        if (depth > limit) return TooDeep(limit);
        if (at.first_child()) {
            at = at.first_child();
            ++depth;
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling. Testing for `node` first keeps the
        // walk from straying into the siblings of `node` itself.
        while (at != node && !at.next_sibling()) {
            at = at.parent();
            --depth;
        }
        if (at != node) at = at.next_sibling();
    }
    return std::nullopt;
}

}  // namespace engine
