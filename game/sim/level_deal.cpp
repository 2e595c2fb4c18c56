/*
 * Turns a level entry into a playable board model.
 */
#include "game/sim/level_deal.h"

#include "game/levels/first_level.h"

namespace tessaro::sim {

DealtLevel DealLevel(LevelController& reader, std::int32_t level) { return DealLevel(reader, reader.LoadLevel(level)); }

DealtLevel DealLevel(LevelController& reader, LevelInfo loaded) {
    DealtLevel dealt;
    dealt.info = std::move(loaded);
    // The deal may trim the entry, so the board is built from it only afterwards, once the first
    // level's fixed pictures are in place too.
    dealt.pictures = reader.RandomListTile(dealt.info);
    UseFirstLevelPictures(dealt.info, dealt.pictures);
    dealt.board = BoardModel::FromLevel(dealt.info, dealt.pictures);
    return dealt;
}

}  // namespace tessaro::sim
