#include "game/core/data_game_xml.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/core/nesting.h"
#include "engine/core/number_text.h"

namespace tessaro {
namespace {

constexpr const char* XSI_NAMESPACE = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* XSD_NAMESPACE = "http://www.w3.org/2001/XMLSchema";

// ---- values as text -------------------------------------------------------------------------

std::string_view TrimXmlSpace(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// A leading '+' is allowed by the format but not by from_chars.
std::string_view WithoutPlusSign(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

std::optional<bool> ParseBool(std::string_view raw) {
    auto text = TrimXmlSpace(raw);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<std::int32_t> ParseInt(std::string_view raw) {
    auto text = WithoutPlusSign(TrimXmlSpace(raw));
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view raw) {
    auto text = TrimXmlSpace(raw);
    if (text == "INF") return INFINITY;
    if (text == "-INF") return -INFINITY;
    if (text == "NaN") return NAN;
    // Both 100000 and 1E+05 read as the same number.
    return engine::ParseFloatText(WithoutPlusSign(text));
}

// ---- writing --------------------------------------------------------------------------------

void AddValue(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}
void AddBool(pugi::xml_node parent, const char* name, bool value) { AddValue(parent, name, value ? "true" : "false"); }
void AddInt(pugi::xml_node parent, const char* name, std::int32_t value) {
    AddValue(parent, name, std::to_string(value));
}

// ---- reading --------------------------------------------------------------------------------

class FieldReader {
public:
    FieldReader(pugi::xml_node parent, std::string prefix, DataGameReadReport& report)
        : parent_(parent), prefix_(std::move(prefix)), report_(report) {}

    template <class T, class Parse>
    void Read(const char* name, T& field, Parse parse) {
        auto element = parent_.child(name);
        if (!element) return;
        if (auto value = parse(element.text().get()))
            field = *value;
        else
            report_.unreadableFields.push_back(prefix_ + name);
    }
    void Bool(const char* name, bool& field) { Read(name, field, ParseBool); }
    void Int(const char* name, std::int32_t& field) { Read(name, field, ParseInt); }
    void Float(const char* name, float& field) { Read(name, field, ParseFloat); }

private:
    pugi::xml_node parent_;
    std::string prefix_;
    DataGameReadReport& report_;
};

// The list holds exactly the entries present; an unreadable entry takes the default flag of
// its index, so that one bad entry does not take every theme away.
void ReadThemes(pugi::xml_node element, std::vector<bool>& themes, DataGameReadReport& report) {
    const std::vector<bool> defaults = DataGame().Themes;
    std::vector<bool> read;
    for (auto entry : element.children("boolean")) {
        const std::size_t index = read.size();
        auto value = ParseBool(entry.text().get());
        if (!value) report.unreadableFields.push_back("Themes[" + std::to_string(index) + "]");
        read.push_back(value.value_or(index < defaults.size() && defaults[index]));
    }
    themes = std::move(read);
}

}  // namespace

std::string DataGameXml::FormatFloat(float value) { return engine::FloatText(value); }

std::string DataGameXml::Write(const DataGame& record) {
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-16");

    auto root = doc.append_child("DataGame");
    root.append_attribute("xmlns:xsi").set_value(XSI_NAMESPACE);
    root.append_attribute("xmlns:xsd").set_value(XSD_NAMESPACE);
    AddBool(root, "IsMusic", record.IsMusic);
    AddBool(root, "IsSound", record.IsSound);
    AddBool(root, "IsVibrate", record.IsVibrate);
    AddInt(root, "CurrentLevel", record.CurrentLevel);
    AddInt(root, "UnlockLevel", record.UnlockLevel);
    AddInt(root, "NumUndo", record.NumUndo);
    AddInt(root, "NumHelp", record.NumHelp);
    AddInt(root, "NumRefresh", record.NumRefresh);
    AddInt(root, "NumRevive", record.NumRevive);
    AddBool(root, "NoAds", record.NoAds);
    AddBool(root, "TutDone", record.TutDone);
    auto config = root.append_child("GameConfig");
    AddValue(config, "TimeCanWatchAds", FormatFloat(record.GameConfig.TimeCanWatchAds));
    auto themes = root.append_child("Themes");
    for (bool available : record.Themes) AddBool(themes, "boolean", available);
    AddInt(root, "CurrentTheme", record.CurrentTheme);

    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    std::string text = out.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

DataGameReadReport DataGameXml::Read(std::string_view text, DataGame& record) {
    DataGameReadReport report;
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        report.documentRead = false;
        report.documentProblem =
            std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return report;
    }
    // Nothing below walks the tree: the fields are looked up one level down, so a record that
    // also holds something nested too deep keeps them.
    if (auto deep = engine::XmlNestingProblem(doc))
        report.documentProblem = "it holds an element " + *deep + ", which is dropped";
    auto root = doc.document_element();
    if (std::string_view(root.name()) != "DataGame") {
        report.documentRead = false;
        report.documentProblem = std::string("root element is <") + root.name() + ">, not <DataGame>";
        return report;
    }

    FieldReader fields(root, "", report);
    fields.Bool("IsMusic", record.IsMusic);
    fields.Bool("IsSound", record.IsSound);
    fields.Bool("IsVibrate", record.IsVibrate);
    fields.Int("CurrentLevel", record.CurrentLevel);
    fields.Int("UnlockLevel", record.UnlockLevel);
    fields.Int("NumUndo", record.NumUndo);
    fields.Int("NumHelp", record.NumHelp);
    fields.Int("NumRefresh", record.NumRefresh);
    fields.Int("NumRevive", record.NumRevive);
    fields.Bool("NoAds", record.NoAds);
    fields.Bool("TutDone", record.TutDone);
    if (auto config = root.child("GameConfig"))
        FieldReader(config, "GameConfig.", report).Float("TimeCanWatchAds", record.GameConfig.TimeCanWatchAds);
    if (auto themes = root.child("Themes")) ReadThemes(themes, record.Themes, report);
    fields.Int("CurrentTheme", record.CurrentTheme);
    return report;
}

}  // namespace tessaro
