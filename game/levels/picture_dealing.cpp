// Dealing the tile pictures: every picture a multiple of three times, about equally often, in
// random places.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/levels/board_trim.h"
#include "game/levels/level_controller.h"
#include "game/levels/level_data.h"
#include "game/levels/tile_tally.h"

namespace tessaro {
namespace {

// Every tile theme's picture set holds this many pictures.
constexpr std::int32_t PICTURE_COUNT = 40;

void AppendTriples(std::vector<std::int32_t>& list, std::int32_t picture, int triples) {
    for (int i = 0; i < 3 * triples; ++i) list.push_back(picture);
}

}  // namespace

std::vector<std::int32_t> LevelController::RandomNumbers(std::int32_t size, std::int32_t max) {
    if (size <= 0) return {};
    // More distinct numbers than exist cannot be given, so the request shrinks to all of [0, max),
    // or to nothing when max is 0 or less.
    if (size > max) {
        engine::Log::Error("RandomNumbers: {} distinct numbers asked for below {}; giving {}", size, max,
                           std::max(max, 0));
        size = max;
        if (size <= 0) return {};
    }
    std::vector<std::int32_t> candidates(static_cast<std::size_t>(max));
    for (std::int32_t i = 0; i < max; ++i) candidates[std::size_t(i)] = i;
    std::vector<std::int32_t> result;
    result.reserve(std::size_t(size));
    for (std::int32_t i = 0; i < size; ++i) {
        // Each number drawn is erased from the candidates, which rules out repeats. The bound
        // shrinks with i to match the candidates left.
        auto idx = std::size_t(engine::Random::Range(0, max - i));
        result.push_back(candidates[idx]);
        candidates.erase(candidates.begin() + std::ptrdiff_t(idx));
    }
    return result;
}

std::vector<std::int32_t> LevelController::RandomListTile(LevelInfo& levelInfo) {
    std::int32_t D = levelInfo.Difficulty;
    if (D > PICTURE_COUNT) {
        D = PICTURE_COUNT;
        levelInfo.Difficulty = PICTURE_COUNT;
    }
    if (D < 1) {
        engine::Log::Warn("level {}: difficulty {} is below 1; dealing one picture", levelInfo.Level, D);
        D = 1;
        levelInfo.Difficulty = 1;
    }
    const auto types = RandomNumbers(D, PICTURE_COUNT);

    // Must come before counting: the dealing below relies on a total that is a multiple of three.
    TrimToTriples(levelInfo.LayerInfos, levelInfo.Level);
    const int total = level_data::CountTiles(levelInfo.LayerInfos);
    // The board is built from the positions left, so progress counts those.
    SetTotalTile(total);

    // Triples for each picture beyond its first. 66 tiles and 5 pictures give 22 / 5 - 1 = 3. 9
    // tiles and 5 pictures give -1, so the second pass is skipped and only three pictures appear.
    const int per = (total / 3) / D - 1;
    engine::Log::Debug("{}", per);

    std::vector<std::int32_t> list;
    for (int j = 0; j < D; ++j)
        if (int(list.size()) < total) AppendTriples(list, types[std::size_t(j)], 1);

    if (per > 0) {
        const int b = engine::Random::Range(0, 2);
        // Varies the share by one triple around per, with alternating sign. With per 3 and draws
        // of 1 the pictures get 4, 2, 4 more triples. A reduction that would leave none is
        // dropped, so with per 1 the share stays at 1.
        int extra = per + b > 0 ? b : 0;
        int sign = 1;
        for (int j = 0; j < D; ++j) {
            if (int(list.size()) >= total) continue;
            AppendTriples(list, types[std::size_t(j)], std::max(per + extra, 0));
            const int e = engine::Random::Range(0, 2);
            extra = per - sign * e > 0 ? -(sign * e) : 0;
            sign = -sign;
        }
    }

    // The division's remainder goes to the last picture. If the 66 tiles got 20 triples so far, it
    // takes the 6 left, still a multiple of three.
    if (int(list.size()) < total) {
        engine::Log::Debug("listTile.Count  {}", list.size());
        engine::Log::Debug("totalTile  {}", total);
        while (int(list.size()) < total) list.push_back(types[std::size_t(D - 1)]);
    }
    // List and total are both multiples of three, so the cut removes whole triples.
    if (int(list.size()) > total) list.resize(std::size_t(total));

    // A permutation of all indexes: it uses each list element exactly once, so shuffling keeps the
    // picture counts.
    const auto perm = RandomNumbers(total, total);
    std::vector<std::int32_t> result(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) result[std::size_t(i)] = list[std::size_t(perm[std::size_t(i)])];
    return result;
}

}  // namespace tessaro
