#pragma once
// The preference file's text, in the form the Android preference store keeps:
//   <?xml version='1.0' encoding='utf-8' standalone='yes' ?>
//   <map>
//       <string name="KEY">escaped value</string>
//   </map>
// Entries of other kinds (int, boolean, ...) are not ours to interpret; they are kept as they
// were and written back unchanged.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PrefsXmlContent {
    std::map<std::string, std::string> strings;
    std::vector<std::string> otherEntries;  // each one element, serialised as read
};

std::string WritePrefsXml(const PrefsXmlContent& content);

// nullopt with `error` set when the text is not a preference map.
std::optional<PrefsXmlContent> ReadPrefsXml(std::string_view text, std::string& error);

// The string entries of a damaged file that are still whole, each one element that reads on its
// own; the rest is lost.
PrefsXmlContent SalvagePrefsXml(std::string_view text);

// The values the file cannot carry as text (an embedded NUL character).
bool PrefsXmlCanHold(std::string_view value);

}  // namespace engine
