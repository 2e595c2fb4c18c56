// Fuzzes the preference file's reader and the salvage of a damaged file: whatever they return
// must write out and read back the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_xml.h"

namespace {

void MustRoundTrip(const engine::PrefsXmlContent& content) {
    std::string error;
    auto again = engine::ReadPrefsXml(engine::WritePrefsXml(content), error);
    if (!again || again->strings != content.strings) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto content = engine::ReadPrefsXml(text, error)) {
        // Values the file cannot carry are refused before writing, as the store does.
        for (const auto& [key, value] : content->strings)
            if (!engine::PrefsXmlCanHold(key) || !engine::PrefsXmlCanHold(value)) return 0;
        MustRoundTrip(*content);
    } else {
        MustRoundTrip(engine::SalvagePrefsXml(text));
    }
    return 0;
}
