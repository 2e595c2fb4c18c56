/*
 * Builds a board's state and keeps it consistent as tiles leave, return or change picture. The
 * constructor works out once which tiles cover which; after that only the cover counts change, and
 * the free bits and free counts are updated with them. LeaveBoard and ReturnToBoard undo each
 * other and touch the board side alone, so their callers look after the tray, the pick order and
 * the tray counts.
 */
#include "game/board/model/board_model.h"

#include <algorithm>

#include "game/board/model/cover_grid.h"
#include "game/levels/first_level.h"

namespace tessaro {

BoardModel BoardModel::FromLevel(const LevelInfo& level, const std::vector<std::int32_t>& pictures) {
    std::vector<ModelTile> tiles;
    std::size_t next = 0;
    for (const LayerInfo& layer : level.LayerInfos)
        for (const Vector3Int& p : layer.TilePosition) {
            const BoardPoint rest = RestingPlace(p, layer.LayerPosition);
            // Positions beyond the end of pictures get picture 0; surplus pictures are ignored.
            tiles.push_back({layer.LayerId, rest.x, rest.y, next < pictures.size() ? pictures[next] : 0});
            ++next;
        }
    return BoardModel(std::move(tiles));
}

BoardModel::BoardModel(std::vector<ModelTile> tiles) : tiles_(std::move(tiles)) {
    const std::size_t n = tiles_.size();
    covers_.assign(n, {});
    coveredBy_.assign(n, 0);
    place_.assign(n, Place::BOARD);
    std::vector<PlacedTile> placed;
    placed.reserve(n);
    for (const auto& t : tiles_) placed.push_back({t.layer, t.at()});
    CoverGrid grid;
    grid.Build(placed);
    // Tiles in board order, so that each tile's Covers list is in board order too.
    for (std::size_t i = 0; i < n; ++i)
        grid.ForEachCoverOf(int(i), [&](int j) {
            covers_[std::size_t(j)].push_back(int(i));
            ++coveredBy_[i];
        });
    // Rounded up to whole words: 130 tiles take (130 + 63) / 64 = 3.
    freeBits_.assign((n + 63) / 64, 0);
    for (std::size_t i = 0; i < n; ++i) SetFree(int(i), coveredBy_[i] == 0);
    boardCount_ = int(n);
    status_ = n == 0 ? Status::WON : Status::PLAYING;
}

BoardModel BoardModel::InPlay(std::vector<ModelTile> tiles, const std::vector<int>& tray) {
    return InPlay(std::move(tiles), tray, tray);
}

BoardModel BoardModel::InPlay(std::vector<ModelTile> tiles, const std::vector<int>& tray,
                              const std::vector<int>& pickOrder) {
    return InPlay(std::move(tiles), tray, pickOrder, {});
}

BoardModel BoardModel::InPlay(std::vector<ModelTile> tiles, const std::vector<int>& tray,
                              const std::vector<int>& pickOrder, const std::vector<int>& cleared) {
    BoardModel model(std::move(tiles));
    // Cleared tiles go before the tray. A tile that has left the board fails OnBoard, so an index
    // repeated or found in both lists counts once, as cleared.
    for (int i : cleared) {
        if (i < 0 || i >= model.size() || !model.OnBoard(i)) continue;
        // A cleared tile covers nothing any more.
        model.LeaveBoard(i);
        model.place_[std::size_t(i)] = Place::CLEARED;
    }
    for (int i : tray) {
        if (i < 0 || i >= model.size() || !model.OnBoard(i)) continue;
        model.LeaveBoard(i);
        model.tray_.push_back(i);
        ++model.Count(model.trayCount_, model.tiles_[std::size_t(i)].picture);
    }
    for (int i : pickOrder)
        if (std::find(model.tray_.begin(), model.tray_.end(), i) != model.tray_.end()) model.pickOrder_.push_back(i);
    // Derived from the tiles left: 7 in the tray is a loss, 6 plays on, and an empty board with
    // tiles still in the tray is not yet won.
    if (model.boardCount_ == 0 && model.tray_.empty()) model.status_ = Status::WON;
    else if (int(model.tray_.size()) >= TRAY_SLOTS) model.status_ = Status::LOST;
    else model.status_ = Status::PLAYING;
    model.trayPeak_ = int(model.tray_.size());
    return model;
}

int& BoardModel::CountGrown(std::vector<int>& counts, int picture) {
    // A picture below 0 is counted nowhere.
    static thread_local int nowhere;
    // Set to 0 on each such call, so changes made through it never add up.
    if (picture < 0) return nowhere = 0;
    // Count comes here only for a picture past the end, so this never shrinks: with 5 counts,
    // picture 12 makes 13. Growing can move the storage, which ends earlier references.
    counts.resize(std::size_t(picture) + 1, 0);
    return counts[std::size_t(picture)];
}

void BoardModel::SetFree(int i, bool free) {
    std::uint64_t& word = freeBits_[std::size_t(i) / 64];
    const std::uint64_t bit = std::uint64_t(1) << (std::size_t(i) % 64);
    // A call that changes nothing must stop here, as the flip and the totals below assume a real
    // change. Tile 70 is bit 6 of word 1.
    if (bool(word & bit) == free) return;
    word ^= bit;
    freeTotal_ += free ? 1 : -1;
    Count(freeCount_, tiles_[std::size_t(i)].picture) += free ? 1 : -1;
}

// --- free tiles ---

std::vector<int> BoardModel::FreeTiles() const {
    std::vector<int> out;
    out.reserve(std::size_t(freeTotal_));
    ForEachFree([&](int i) { out.push_back(i); });
    return out;
}

std::vector<int> BoardModel::BoardTiles() const {
    std::vector<int> out;
    out.reserve(std::size_t(boardCount_));
    for (int i = 0; i < size(); ++i)
        if (OnBoard(i)) out.push_back(i);
    return out;
}

bool BoardModel::TutorialTile(int i) const {
    const ModelTile& t = tiles_[std::size_t(i)];
    return t.layer == TUTORIAL_LAYER && t.picture == TUTORIAL_PICTURE;
}

int BoardModel::FirstTutorialTile() const {
    for (int i = 0; i < size(); ++i)
        if (OnBoard(i) && TutorialTile(i)) return i;
    return -1;
}

void BoardModel::LeaveBoard(int i) {
    SetFree(i, false);
    place_[std::size_t(i)] = Place::TRAY;
    --boardCount_;
    // Counts drop for tiles off the board as well, so that they are right if those come back. A
    // tile under two others goes from 2 to 1 and stays covered.
    for (int j : covers_[std::size_t(i)])
        if (--coveredBy_[std::size_t(j)] == 0 && OnBoard(j)) SetFree(j, true);
}

void BoardModel::ReturnToBoard(int i) {
    for (int j : covers_[std::size_t(i)])
        if (coveredBy_[std::size_t(j)]++ == 0 && OnBoard(j)) SetFree(j, false);
    place_[std::size_t(i)] = Place::BOARD;
    ++boardCount_;
    // The count was kept up while the tile was away, so one taken from under another comes back
    // covered.
    SetFree(i, coveredBy_[std::size_t(i)] == 0);
}

void BoardModel::SetPicture(int i, int picture) {
    ModelTile& t = tiles_[std::size_t(i)];
    if (t.picture == picture) return;
    // Only free and tray tiles are counted by picture; a covered or cleared one just gets the new
    // picture.
    if (Free(i)) {
        --Count(freeCount_, t.picture);
        ++Count(freeCount_, picture);
    } else if (place_[std::size_t(i)] == Place::TRAY) {
        --Count(trayCount_, t.picture);
        ++Count(trayCount_, picture);
    }
    t.picture = picture;
}

}  // namespace tessaro
