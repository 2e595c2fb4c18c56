// Fuzzes the kept game's reader and its check: whatever reads must write out and read back the
// same, and the check must answer (on a board of the game's own places) without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/board/kept/kept_game_check.h"
#include "game/board/kept/kept_game_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    auto game = tessaro::ReadKeptGame(text, problem);
    if (!game) return 0;
    const std::string written = tessaro::WriteKeptGame(*game);
    auto again = tessaro::ReadKeptGame(written, problem);
    if (!again || !(*again == *game)) std::abort();

    tessaro::KeptGameRules rules;
    rules.level = game->level;
    for (const auto& t : game->tiles) {
        if (rules.layers.empty() || rules.layers.back().LayerId != t.layer)
            rules.layers.push_back({{0, 0, 0}, t.layer, {}});
        rules.layers.back().TilePosition.push_back(t.at);
    }
    (void)tessaro::KeptGameProblem(*game, rules);
    return 0;
}
