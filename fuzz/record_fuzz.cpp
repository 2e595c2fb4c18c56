// Fuzzes the saved-record reader; whatever it reads must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/data_game_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tessaro::DataGame record;
    tessaro::DataGameXml::Read(text, record);
    const std::string written = tessaro::DataGameXml::Write(record);
    tessaro::DataGame again;
    auto report = tessaro::DataGameXml::Read(written, again);
    if (!report.Clean() || tessaro::DataGameXml::Write(again) != written) std::abort();
    return 0;
}
