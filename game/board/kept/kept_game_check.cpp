/*
 * Compares a kept game with the rules it must fit and returns the first contradiction as a
 * sentence, or nothing when it holds together. The checks run from the outside in: the level, the
 * places on the map, the index lists, the pictures, the tray and last the status. The order
 * matters, because later checks use tile indices as subscripts without testing them again. The
 * index check also records where each tile is, and the picture check reads that record. Neither
 * the game nor the rules are changed.
 */
#include "game/board/kept/kept_game_check.h"

#include <map>

namespace tessaro {
namespace {

std::string Show(const Vector3Int& p) {
    return std::string("(") + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// The counts are compared first, so the walk below can subscript the kept tiles without a bounds
// test.
std::optional<std::string> PlaceProblem(const KeptGame& game, const KeptGameRules& rules) {
    std::size_t expected = 0;
    for (const LayerInfo& layer : rules.layers) expected += layer.TilePosition.size();
    if (game.tiles.size() != expected)
        return std::to_string(game.tiles.size()) + " tiles where map " + std::to_string(game.map) + " builds " +
               std::to_string(expected);
    // The index runs on across layers: with layers of 4 and 3 positions, the second layer's first
    // position is compared with tile 4. The same places in another order are therefore refused.
    std::size_t i = 0;
    for (const LayerInfo& layer : rules.layers)
        for (const Vector3Int& at : layer.TilePosition) {
            const KeptTile& t = game.tiles[i];
            if (t.layer != layer.LayerId || t.at != at)
                return "tile " + std::to_string(i) + " at " + Show(t.at) + " in layer " + std::to_string(t.layer) +
                       " is not on map " + std::to_string(game.map) + " (its tile " + std::to_string(i) +
                       " is at " + Show(at) + " in layer " + std::to_string(layer.LayerId) + ")";
            ++i;
        }
    return std::nullopt;
}

// Tray, picks and cleared name distinct tiles; picks are the tray's tiles.
std::optional<std::string> IndexProblem(const KeptGame& game, std::vector<char>& where) {
    // One letter per tile: b for the board, t for the tray, c for cleared. A tile that no list
    // names stays on the board.
    const int n = int(game.tiles.size());
    where.assign(game.tiles.size(), 'b');
    auto mark = [&](const std::vector<int>& list, char place, const char* name) -> std::optional<std::string> {
        for (int i : list) {
            if (i < 0 || i >= n) return std::string(name) + " names tile " + std::to_string(i) + " of " + std::to_string(n);
            // A letter other than b means the tile is already taken, by this list or an earlier
            // one, so a tile both in the tray and cleared is caught here too.
            if (where[std::size_t(i)] != 'b') return std::string(name) + " names tile " + std::to_string(i) + " twice";
            where[std::size_t(i)] = place;
        }
        return std::nullopt;
    };
    if (auto p = mark(game.tray, 't', "the tray")) return p;
    if (auto p = mark(game.cleared, 'c', "the cleared tiles")) return p;
    std::vector<char> picked(game.tiles.size(), 0);
    for (int i : game.picks) {
        if (i < 0 || i >= n || where[std::size_t(i)] != 't' || picked[std::size_t(i)])
            return "the picks name tile " + std::to_string(i) + ", which is not a tray tile picked once";
        picked[std::size_t(i)] = 1;
    }
    // Each pick is by now a different tray tile, so equal sizes prove both lists hold the same
    // tiles. Tray 5, 2, 9 with picks 9, 5 passes the loop and fails here, 2 against 3.
    if (game.picks.size() != game.tray.size()) return "the picks do not name every tray tile";
    return std::nullopt;
}

std::optional<std::string> PictureProblem(const KeptGame& game, const KeptGameRules& rules,
                                          const std::vector<char>& where) {
    // Board and tray tiles are counted together as left, since two alike in the tray may have
    // their third still on the board.
    std::map<std::int32_t, int> left, gone;
    for (std::size_t i = 0; i < game.tiles.size(); ++i) {
        const std::int32_t p = game.tiles[i].picture;
        if (p < 0 || p >= rules.pictures)
            return "tile " + std::to_string(i) + " shows picture " + std::to_string(p) + ", not one of 0 to " +
                   std::to_string(rules.pictures - 1);
        ++(where[i] == 'c' ? gone : left)[p];
    }
    // Pictures are dealt in threes and leave in threes.
    for (const auto* counts : {&left, &gone})
        for (const auto& [picture, count] : *counts)
            if (count % 3 != 0)
                return "picture " + std::to_string(picture) + " is " + (counts == &gone ? "cleared" : "left") + " " +
                       std::to_string(count) + " times, not in threes";
    return std::nullopt;
}

std::optional<std::string> TrayProblem(const KeptGame& game, const KeptGameRules& rules) {
    if (int(game.tray.size()) > rules.traySlots)
        return "the tray holds " + std::to_string(game.tray.size()) + " tiles";
    // A tile goes next to its equals, and three alike leave at once.
    std::map<std::int32_t, int> seen;
    for (std::size_t k = 0; k < game.tray.size(); ++k) {
        const std::int32_t p = game.tiles[std::size_t(game.tray[k])].picture;
        const bool sameAsLeft = k > 0 && game.tiles[std::size_t(game.tray[k - 1])].picture == p;
        // Pictures 4, 4, 7, 4 fail at the last tile: its left neighbour is 7, yet 4 was seen
        // before.
        if (!sameAsLeft && seen.count(p)) return "picture " + std::to_string(p) + " stands apart in the tray";
        if (++seen[p] >= 3) return "three of picture " + std::to_string(p) + " stand in the tray";
    }
    return std::nullopt;
}

std::optional<std::string> StatusProblem(const KeptGame& game, const KeptGameRules& rules) {
    // Tray tiles are not cleared ones, so this also means an empty tray.
    const bool empty = game.cleared.size() == game.tiles.size();
    // A longer tray was refused earlier, so equality is enough.
    const bool full = int(game.tray.size()) == rules.traySlots;
    switch (game.status) {
        case KeptGame::Status::WON:
            if (!empty) return std::string("won with tiles left");
            break;
        case KeptGame::Status::LOST:
            if (!full) return "lost with " + std::to_string(game.tray.size()) + " tiles in the tray";
            break;
        case KeptGame::Status::PLAYING:
            if (empty || full) return std::string(empty ? "playing on an empty board" : "playing with a full tray");
            break;
    }
    if (game.revives < 0 || game.revives > rules.maxRevives)
        return std::to_string(game.revives) + " revives used, more than one game allows";
    // Only one direction is refused: a running tutorial passes even if the player has done it
    // before.
    if (!game.tutorial && !rules.tutorialDone) return std::string("played without the tutorial the player has not done");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> KeptGameProblem(const KeptGame& game, const KeptGameRules& rules) {
    // Levels count from 0 and the message from 1, so level 4 is reported as 5.
    if (game.level != rules.level)
        return "kept for level " + std::to_string(game.level + 1) + ", the player is at level " +
               std::to_string(rules.level + 1);
    if (auto p = PlaceProblem(game, rules)) return p;
    std::vector<char> where;
    if (auto p = IndexProblem(game, where)) return p;
    if (auto p = PictureProblem(game, rules, where)) return p;
    if (auto p = TrayProblem(game, rules)) return p;
    return StatusProblem(game, rules);
}

}  // namespace tessaro
