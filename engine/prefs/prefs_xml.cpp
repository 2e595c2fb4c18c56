#include "engine/prefs/prefs_xml.h"

#include <pugixml.hpp>

#include <sstream>

#include "engine/core/nesting.h"

namespace engine {
namespace {

constexpr std::string_view kDeclaration = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";
constexpr const char* kIndent = "    ";

// pugixml writes a carriage return as it is, and any reader folds CR LF into LF; a character
// reference survives. Our own layout only uses LF, so every CR in the output belongs to a value.
std::string ProtectCarriageReturns(const std::string& xml) {
    std::string out;
    out.reserve(xml.size());
    for (char c : xml) {
        if (c == '\r')
            out += "&#13;";
        else
            out += c;
    }
    return out;
}

}  // namespace

// WritePrefsXml passes values as C strings, which end at the first NUL: AB, NUL, CD would be
// stored as AB.
bool PrefsXmlCanHold(std::string_view value) { return value.find('\0') == std::string_view::npos; }

std::string WritePrefsXml(const PrefsXmlContent& content) {
    pugi::xml_document doc;
    auto map = doc.append_child("map");
    for (const auto& [key, value] : content.strings) {
        auto entry = map.append_child("string");
        entry.append_attribute("name").set_value(key.c_str());
        entry.text().set(value.c_str());
    }
    // Indented as the store's own entries. The reader refuses deep nesting, so indenting one
    // costs a bounded few hundred bytes, once: read back, the indentation is dropped again.
    for (const auto& raw : content.otherEntries) {
        pugi::xml_document other;
        if (other.load_buffer(raw.data(), raw.size(), pugi::parse_default, pugi::encoding_utf8) &&
            !XmlNestingProblem(other))
            map.append_copy(other.document_element());
    }
    std::ostringstream out;
    doc.save(out, kIndent, pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::string(kDeclaration) + ProtectCarriageReturns(out.str());
}

std::optional<PrefsXmlContent> ReadPrefsXml(std::string_view text, std::string& error) {
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single,
                                  pugi::encoding_auto);
    if (!parsed) {
        error = std::string("not XML (") + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    if (auto deep = XmlNestingProblem(doc)) {
        error = *deep;
        return std::nullopt;
    }
    auto map = doc.document_element();
    if (std::string_view(map.name()) != "map") {
        error = std::string("root element is <") + map.name() + ">, not <map>";
        return std::nullopt;
    }
    PrefsXmlContent content;
    for (auto entry : map.children()) {
        if (entry.type() != pugi::node_element) continue;
        if (std::string_view(entry.name()) == "string" && entry.attribute("name")) {
            content.strings[entry.attribute("name").value()] = entry.text().get();
        } else {
            std::ostringstream raw;
            entry.print(raw, "", pugi::format_raw, pugi::encoding_utf8);
            content.otherEntries.push_back(raw.str());
        }
    }
    return content;
}

PrefsXmlContent SalvagePrefsXml(std::string_view text) {
    constexpr std::string_view open = "<string ";
    constexpr std::string_view close = "</string>";
    PrefsXmlContent salvaged;
    // A whole document of another kind is not a damaged preference file; a map nested too deep
    // to read is.
    pugi::xml_document whole;
    if (whole.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto) &&
        !(std::string_view(whole.document_element().name()) == "map" && XmlNestingProblem(whole)))
        return salvaged;
    std::size_t at = text.find(open);
    while (at != std::string_view::npos) {
        const std::size_t end = text.find(close, at);
        if (end == std::string_view::npos) break;
        // An entry cut short runs into the next one: only the later one can be whole.
        const std::size_t next = text.find(open, at + open.size());
        if (next != std::string_view::npos && next < end) {
            at = next;
            continue;
        }
        const std::string wrapped =
            "<map>" + std::string(text.substr(at, end + close.size() - at)) + "</map>";
        std::string ignored;
        if (auto entry = ReadPrefsXml(wrapped, ignored))
            for (auto& [key, value] : entry->strings) salvaged.strings.emplace(key, std::move(value));
        at = text.find(open, end + close.size());
    }
    return salvaged;
}

}  // namespace engine
