// Fuzzes the two level formats: any bytes as a board map and as a level list.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/levels/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tessaro::level_data::DataProblems problems;
    auto doc = tessaro::level_data::ParseJson(text, problems);
    if (!doc) return 0;
    if (auto layers = tessaro::level_data::ReadBoardMap(*doc, problems)) (void)tessaro::level_data::CountTiles(*layers);
    if (doc->is_array())
        for (std::size_t i = 0; i < doc->size() && i < 64; ++i)
            (void)tessaro::level_data::ReadLevelEntry((*doc)[i], "entry", problems);
    return 0;
}
