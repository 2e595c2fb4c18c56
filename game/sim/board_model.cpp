/*
 * Keeps a tile-matching game as index-based arrays that are updated pick by pick instead of being
 * recomputed. The constructor works out once which tiles overlap; after that LeaveBoard and
 * ReturnToBoard adjust the cover and free counts as tiles move. The picks go through TakeIntoTray,
 * which leaves the board, inserts, clears triples and then settles the status, in that order. Tile
 * indices never change, so the tray, the pick order and the marks can all refer to tiles by index.
 */
#include "game/sim/board_model.h"

#include <algorithm>
#include <cmath>

namespace tessaro::sim {

// Map positions are hundredths of a cell, and y is moved by one cell: tile (50, 100) in a layer at
// (0, 0) rests at x = 0.5 * 116 = 58 and y = 116 - 116 = 0.
void BoardModel::RestingPlace(Vector3Int tile, Vector3Int layer, float& x, float& y) {
    // The same float steps as the layer's layout, so that borderline overlaps agree.
    const float gx = float(tile.x) / 100.0f + float(layer.x) / 100.0f;
    const float gy = float(tile.y) / 100.0f + float(layer.y) / 100.0f;
    x = gx * CELL_SIZE;
    y = gy * CELL_SIZE - CELL_SIZE;
}

// Both tests are strict: tiles half a cell (58) apart on both axes overlap, but a gap of exactly
// 100 on either axis is enough to keep them apart.
bool BoardModel::Overlap(const ModelTile& a, const ModelTile& b) {
    return std::fabs(a.x - b.x) < OVERLAP_DISTANCE && std::fabs(a.y - b.y) < OVERLAP_DISTANCE;
}

BoardModel BoardModel::FromLevel(const LevelInfo& level, const std::vector<std::int32_t>& pictures) {
    std::vector<ModelTile> tiles;
    std::size_t next = 0;
    for (const LayerInfo& layer : level.LayerInfos)
        for (const Vector3Int& p : layer.TilePosition) {
            ModelTile t;
            t.layer = layer.LayerId;
            RestingPlace(p, layer.LayerPosition, t.x, t.y);
            // A picture list shorter than the map gives the remaining tiles picture 0.
            t.picture = next < pictures.size() ? pictures[next] : 0;
            ++next;
            tiles.push_back(t);
        }
    return BoardModel(std::move(tiles));
}

BoardModel::BoardModel(std::vector<ModelTile> tiles) : tiles_(std::move(tiles)) {
    const std::size_t n = tiles_.size();
    covers_.assign(n, {});
    coveredBy_.assign(n, 0);
    place_.assign(n, Place::BOARD);
    int pictures = 0;
    // Pictures index the count arrays, so they must not be negative. Reshuffle only permutes
    // existing pictures, which keeps these sizes valid.
    for (const auto& t : tiles_) pictures = std::max(pictures, t.picture + 1);
    trayCount_.assign(std::size_t(pictures), 0);
    freeCount_.assign(std::size_t(pictures), 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (tiles_[j].layer > tiles_[i].layer && Overlap(tiles_[i], tiles_[j])) {
                // The relation is kept from both sides: the upper tile lists those it covers, the
                // lower one only counts its covers. Tiles of the same layer never cover each
                // other.
                covers_[j].push_back(int(i));
                ++coveredBy_[i];
            }
    for (std::size_t i = 0; i < n; ++i)
        if (coveredBy_[i] == 0) ++freeCount_[std::size_t(tiles_[i].picture)];
    boardCount_ = int(n);
    status_ = n == 0 ? Status::WON : Status::PLAYING;
}

BoardModel BoardModel::InPlay(std::vector<ModelTile> tiles, const std::vector<int>& tray) {
    return InPlay(std::move(tiles), tray, tray);
}

BoardModel BoardModel::InPlay(std::vector<ModelTile> tiles, const std::vector<int>& tray,
                              const std::vector<int>& pickOrder) {
    BoardModel model(std::move(tiles));
    for (int i : tray) {
        // A repeated index is skipped, because its first occurrence has already left the board.
        // The slots are kept as given, and three alike are not cleared here.
        if (i < 0 || i >= model.size() || !model.OnBoard(i)) continue;
        model.LeaveBoard(i);
        model.tray_.push_back(i);
        ++model.trayCount_[std::size_t(model.tiles_[std::size_t(i)].picture)];
    }
    for (int i : pickOrder)
        if (std::find(model.tray_.begin(), model.tray_.end(), i) != model.tray_.end()) model.pickOrder_.push_back(i);
    if (model.boardCount_ == 0 && model.tray_.empty()) model.status_ = Status::WON;
    else if (int(model.tray_.size()) >= TRAY_SLOTS) model.status_ = Status::LOST;
    else model.status_ = Status::PLAYING;
    model.trayPeak_ = int(model.tray_.size());
    return model;
}

std::vector<int> BoardModel::FreeTiles() const {
    std::vector<int> out;
    for (int i = 0; i < size(); ++i)
        if (Free(i)) out.push_back(i);
    return out;
}

int BoardModel::freeTotal() const {
    int n = 0;
    for (int c : freeCount_) n += c;
    return n;
}

void BoardModel::LeaveBoard(int i) {
    // A covered tile, taken through PickAny, was never in the free count.
    if (coveredBy_[std::size_t(i)] == 0) --freeCount_[std::size_t(tiles_[std::size_t(i)].picture)];
    place_[std::size_t(i)] = Place::TRAY;
    --boardCount_;
    // Cover counts drop even for tiles that have left the board, so they are right if such a tile
    // returns. A tile under two others goes 2, 1, 0 and becomes free only at 0.
    for (int j : covers_[std::size_t(i)])
        if (--coveredBy_[std::size_t(j)] == 0 && OnBoard(j)) ++freeCount_[std::size_t(tiles_[std::size_t(j)].picture)];
}

// The inverse of LeaveBoard. The old count is tested before the increment: a board tile that had
// no cover until now stops being free.
void BoardModel::ReturnToBoard(int i) {
    for (int j : covers_[std::size_t(i)])
        if (coveredBy_[std::size_t(j)]++ == 0 && OnBoard(j)) --freeCount_[std::size_t(tiles_[std::size_t(j)].picture)];
    place_[std::size_t(i)] = Place::BOARD;
    ++boardCount_;
    if (coveredBy_[std::size_t(i)] == 0) ++freeCount_[std::size_t(tiles_[std::size_t(i)].picture)];
}

// Searches from the right, so B picked into A B B C gives A B B B C, and a new picture goes to the
// end. This keeps equal pictures side by side, which ClearTriple and HelpTiles rely on.
void BoardModel::InsertInTray(int i) {
    const int picture = tiles_[std::size_t(i)].picture;
    auto at = tray_.end();
    for (auto it = tray_.end(); it != tray_.begin();) {
        --it;
        if (tiles_[std::size_t(*it)].picture == picture) {
            at = it + 1;
            break;
        }
    }
    tray_.insert(at, i);
    pickOrder_.push_back(i);
    ++trayCount_[std::size_t(picture)];
}

// Removes at most one triple, the leftmost; the caller repeats until none is left. Writing the
// bound as k + 2 avoids an unsigned wrap on a short tray.
bool BoardModel::ClearTriple(std::vector<int>* cleared) {
    for (std::size_t k = 0; k + 2 < tray_.size(); ++k) {
        const int p = tiles_[std::size_t(tray_[k])].picture;
        if (tiles_[std::size_t(tray_[k + 1])].picture != p || tiles_[std::size_t(tray_[k + 2])].picture != p) continue;
        for (int n = 0; n < 3; ++n) {
            // Each erase shifts the tray left, so slot k holds the next tile of the triple.
            const int t = tray_[k];
            place_[std::size_t(t)] = Place::CLEARED;
            if (cleared) cleared->push_back(t);
            // Cleared tiles leave the pick order too, so UndoPick cannot bring them back.
            std::erase(pickOrder_, t);
            tray_.erase(tray_.begin() + std::ptrdiff_t(k));
        }
        trayCount_[std::size_t(p)] -= 3;
        return true;
    }
    return false;
}

bool BoardModel::TakeIntoTray(int i, std::vector<int>* cleared) {
    if (status_ != Status::PLAYING || i < 0 || i >= size() || !OnBoard(i)) return false;
    LeaveBoard(i);
    InsertInTray(i);
    while (ClearTriple(cleared)) {
    }
    // Tested after clearing: a seventh tile that completes a triple leaves four in the tray and
    // play goes on. Winning needs an empty tray as well as an empty board.
    if (int(tray_.size()) >= TRAY_SLOTS) status_ = Status::LOST;
    else if (boardCount_ == 0 && tray_.empty()) status_ = Status::WON;
    trayPeak_ = std::max(trayPeak_, int(tray_.size()));
    return true;
}

bool BoardModel::Pick(int i) { return i >= 0 && i < size() && Free(i) && TakeIntoTray(i, nullptr); }
bool BoardModel::PickAny(int i) { return TakeIntoTray(i, nullptr); }

BoardModel::Mark BoardModel::Pick(int i, bool& ok) {
    // The copy is taken before the pick. Restore only a mark whose pick set ok, since it puts the
    // picked tile back on the board, and restore nested marks latest first.
    Mark mark{tray_, pickOrder_, boardCount_, status_, i, {}};
    ok = i >= 0 && i < size() && Free(i) && TakeIntoTray(i, &mark.cleared);
    return mark;
}

void BoardModel::Restore(const Mark& mark) {
    // The picked tile may itself be among the cleared ones; it passes through the tray here and
    // goes to the board below.
    for (int t : mark.cleared) place_[std::size_t(t)] = Place::TRAY;
    for (int t : tray_) --trayCount_[std::size_t(tiles_[std::size_t(t)].picture)];
    for (int t : mark.tray) ++trayCount_[std::size_t(tiles_[std::size_t(t)].picture)];
    // Only the picked tile changes place between board and tray.
    if (place_[std::size_t(mark.picked)] != Place::BOARD) ReturnToBoard(mark.picked);
    tray_ = mark.tray;
    pickOrder_ = mark.pickOrder;
    boardCount_ = mark.boardCount;
    status_ = mark.status;
}

// A LOST status is left alone, so a revive has to call Resume after its undos.
bool BoardModel::UndoPick() {
    if (pickOrder_.empty()) return false;
    const int t = pickOrder_.back();
    pickOrder_.pop_back();
    std::erase(tray_, t);
    --trayCount_[std::size_t(tiles_[std::size_t(t)].picture)];
    ReturnToBoard(t);
    if (status_ == Status::WON) status_ = Status::PLAYING;
    return true;
}

// A pair in the tray needs one more tile, otherwise the first slot's picture needs two. With an
// empty tray the last board tile in board order leads a triple of three. Covered tiles count too,
// so the picks are meant for PickAny.
std::vector<int> BoardModel::HelpTiles() const {
    int target = -1;
    int need = 0;
    int first = -1;
    if (!tray_.empty()) {
        for (std::size_t k = 0; k + 1 < tray_.size(); ++k)
            if (tiles_[std::size_t(tray_[k])].picture == tiles_[std::size_t(tray_[k + 1])].picture) {
                target = tiles_[std::size_t(tray_[k])].picture;
                need = 1;
                break;
            }
        if (target < 0) {
            target = tiles_[std::size_t(tray_[0])].picture;
            need = 2;
        }
    } else {
        for (int i = 0; i < size(); ++i)
            if (OnBoard(i)) first = i;
        if (first < 0) return {};
        target = tiles_[std::size_t(first)].picture;
        need = 3;
    }
    // Six tiles with a pair need 6 + 1 = 7, which fits because the last one clears; six without a
    // pair need 8 and are refused.
    if (int(tray_.size()) + need > TRAY_SLOTS) return {};
    std::vector<int> picks;
    if (first >= 0) picks.push_back(first);
    for (int i = 0; i < size() && int(picks.size()) < need; ++i)
        if (OnBoard(i) && tiles_[std::size_t(i)].picture == target && i != first) picks.push_back(i);
    return picks;
}

// Pictures A B C with permutation 2 0 1 become C A B. A permutation of the wrong length changes
// nothing; its entries must be valid positions in the board list.
void BoardModel::Reshuffle(const std::vector<std::int32_t>& permutation) {
    std::vector<int> board;
    for (int i = 0; i < size(); ++i)
        if (OnBoard(i)) board.push_back(i);
    if (permutation.size() != board.size()) return;
    // Copied first, so that no tile reads a picture already overwritten.
    std::vector<int> pictures;
    for (int i : board) pictures.push_back(tiles_[std::size_t(i)].picture);
    for (std::size_t k = 0; k < board.size(); ++k)
        tiles_[std::size_t(board[k])].picture = pictures[std::size_t(permutation[k])];
    std::fill(freeCount_.begin(), freeCount_.end(), 0);
    for (int i : board)
        if (coveredBy_[std::size_t(i)] == 0) ++freeCount_[std::size_t(tiles_[std::size_t(i)].picture)];
}

}  // namespace tessaro::sim
