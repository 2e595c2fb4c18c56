/*
 * Turns the record into XML and back by running two visitors over the same field table, so names
 * and order cannot differ between writing and reading. FieldWriter appends an element per field,
 * while FieldReader looks each one up by name and parses its text, so element order does not
 * matter on reading. Read leaves missing or unparsable fields alone and gathers the problems in a
 * report. Number ranges are not checked here; RepairOutOfRange does that on the record afterwards.
 */
#include "game/core/data_game_xml.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/core/nesting.h"
#include "engine/core/number_text.h"
#include "game/core/data_game_fields.h"

namespace tessaro {
namespace {

constexpr const char* XSI_NAMESPACE = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* XSD_NAMESPACE = "http://www.w3.org/2001/XMLSchema";

// ---- values as text -------------------------------------------------------------------------

std::string_view TrimXmlSpace(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    // Blank text has no first character to keep; going on would call substr with npos, which
    // throws.
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// A leading '+' is allowed by the format but not by from_chars.
std::string_view WithoutPlusSign(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it instead of reading
    // -5. A lone "+" is kept and refused too.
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
    // from_chars stops at the first character it cannot use, so "12abc" gives 12 with end at the
    // "a"; comparing end with the text's end rejects it. A number too large for 32 bits, such as
    // 2147483648, sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view raw) {
    auto text = TrimXmlSpace(raw);
    // The XML Schema spellings of the non-finite values, matched with exact case. NaN therefore
    // counts as readable here, and it is the later range repair that replaces it.
    if (text == "INF") return INFINITY;
    if (text == "-INF") return -INFINITY;
    if (text == "NaN") return NAN;
    // Both 100000 and 1E+05 read as the same number.
    return engine::ParseFloatText(WithoutPlusSign(text));
}

// ---- writing --------------------------------------------------------------------------------

// One element per field, in the table's order.
class FieldWriter {
public:
    // A pugi::xml_node is a light handle into the document's tree, so holding it by value still
    // edits that document, which must outlive the writer.
    explicit FieldWriter(pugi::xml_node parent) : parent_(parent) {}
    void Bool(const char* name, bool field) { Add(parent_, name, field ? "true" : "false"); }
    template <class Range>
    void Int(const char* name, std::int32_t field, const Range&) { Add(parent_, name, std::to_string(field)); }
    template <class Range>
    void Float(const char* name, float field, const Range&) { Add(parent_, name, DataGameXml::FormatFloat(field)); }
    void Flags(const char* name, const std::vector<bool>& field) {
        // The list's element is added even when there are no flags; reading it back then gives an
        // empty list rather than leaving the old one.
        auto list = parent_.append_child(name);
        for (bool flag : field) Add(list, "boolean", flag ? "true" : "false");
    }
    template <class Visit>
    void Group(const char* name, Visit&& visit) {
        FieldWriter nested(parent_.append_child(name));
        visit(nested);
    }

private:
    static void Add(pugi::xml_node parent, const char* name, const std::string& text) {
        // pugixml copies the string into the document, so the temporary texts made by Int and
        // Float may end after this call. Special characters are escaped on saving.
        parent.append_child(name).text().set(text.c_str());
    }
    pugi::xml_node parent_;
};

// ---- reading --------------------------------------------------------------------------------

// Each field whose element is present and readable takes its value.
class FieldReader {
public:
    FieldReader(pugi::xml_node parent, std::string prefix, DataGameReadReport& report)
        : parent_(parent), prefix_(std::move(prefix)), report_(report) {}

    void Bool(const char* name, bool& field) { Read(name, field, ParseBool); }
    template <class Range>
    void Int(const char* name, std::int32_t& field, const Range&) { Read(name, field, ParseInt); }
    template <class Range>
    void Float(const char* name, float& field, const Range&) { Read(name, field, ParseFloat); }
    void Flags(const char* name, std::vector<bool>& field);
    template <class Visit>
    void Group(const char* name, Visit&& visit) {
        auto element = parent_.child(name);
        // A missing group leaves all its fields as they were and is not reported, just like a
        // missing single field.
        if (!element) return;
        FieldReader nested(element, prefix_ + name + ".", report_);
        visit(nested);
    }

private:
    template <class T, class Parse>
    void Read(const char* name, T& field, Parse parse) {
        auto element = parent_.child(name);
        if (!element) return;
        // An empty element gives an empty string, which ParseBool and ParseInt refuse, so it is
        // reported as unreadable rather than read as false or 0.
        if (auto value = parse(element.text().get()))
            field = *value;
        else
            report_.unreadableFields.push_back(prefix_ + name);
    }

    pugi::xml_node parent_;
    std::string prefix_;
    DataGameReadReport& report_;
};

// The list holds exactly the entries present; an unreadable entry takes the default flag of
// its index, so that one bad entry does not take every theme away.
void FieldReader::Flags(const char* name, std::vector<bool>& field) {
    auto element = parent_.child(name);
    if (!element) return;
    // Taken from a fresh record, not from the field passed in, which may already have been
    // changed.
    const std::vector<bool> defaults = DataGame().Themes;
    std::vector<bool> read;
    for (auto entry : element.children("boolean")) {
        // The number of entries taken so far is this entry's index. With the entries true, maybe,
        // false, the second is reported as name[1] and takes defaults[1], and the third still
        // lands at index 2. A bad entry beyond the default list becomes false.
        const std::size_t index = read.size();
        auto value = ParseBool(entry.text().get());
        if (!value) report_.unreadableFields.push_back(prefix_ + name + "[" + std::to_string(index) + "]");
        read.push_back(value.value_or(index < defaults.size() && defaults[index]));
    }
    field = std::move(read);
}

}  // namespace

std::string DataGameXml::FormatFloat(float value) { return engine::FloatText(value); }

std::string DataGameXml::Write(const DataGame& record) {
    pugi::xml_document doc;
    // With a declaration node already in the document, pugixml's save does not add one of its own.
    // The encoding attribute is plain text to it; the bytes written follow the encoding passed to
    // save.
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-16");

    auto root = doc.append_child("DataGame");
    root.append_attribute("xmlns:xsi").set_value(XSI_NAMESPACE);
    root.append_attribute("xmlns:xsd").set_value(XSD_NAMESPACE);
    FieldWriter fields(root);
    VisitRecordFields(record, fields);

    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    std::string text = out.str();
    // pugixml ends indented output with a line feed, which the stored form does not have.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

DataGameReadReport DataGameXml::Read(std::string_view text, DataGame& record) {
    DataGameReadReport report;
    pugi::xml_document doc;
    // The encoding is guessed from the leading bytes, so UTF-8 text is read as UTF-8 although its
    // declaration names utf-16.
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
    // Checked before any field is visited, so a wrong root leaves the record untouched. A nesting
    // problem found above only fills documentProblem: documentRead stays true and the fields are
    // still read.
    if (std::string_view(root.name()) != "DataGame") {
        report.documentRead = false;
        report.documentProblem = std::string("root element is <") + root.name() + ">, not <DataGame>";
        return report;
    }

    FieldReader fields(root, "", report);
    VisitRecordFields(record, fields);
    return report;
}

}  // namespace tessaro
