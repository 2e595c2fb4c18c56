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
    if (model.boardCount_ == 0 && model.tray_.empty()) model.status_ = Status::WON;
    else if (int(model.tray_.size()) >= TRAY_SLOTS) model.status_ = Status::LOST;
    else model.status_ = Status::PLAYING;
    model.trayPeak_ = int(model.tray_.size());
    return model;
}

int& BoardModel::CountGrown(std::vector<int>& counts, int picture) {
    // A picture below 0 is counted nowhere.
    static thread_local int nowhere;
    if (picture < 0) return nowhere = 0;
    counts.resize(std::size_t(picture) + 1, 0);
    return counts[std::size_t(picture)];
}

void BoardModel::SetFree(int i, bool free) {
    std::uint64_t& word = freeBits_[std::size_t(i) / 64];
    const std::uint64_t bit = std::uint64_t(1) << (std::size_t(i) % 64);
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
    for (int j : covers_[std::size_t(i)])
        if (--coveredBy_[std::size_t(j)] == 0 && OnBoard(j)) SetFree(j, true);
}

void BoardModel::ReturnToBoard(int i) {
    for (int j : covers_[std::size_t(i)])
        if (coveredBy_[std::size_t(j)]++ == 0 && OnBoard(j)) SetFree(j, false);
    place_[std::size_t(i)] = Place::BOARD;
    ++boardCount_;
    SetFree(i, coveredBy_[std::size_t(i)] == 0);
}

// --- a pick ---

int BoardModel::Take(int i) {
    if (status_ != Status::PLAYING || i < 0 || i >= size() || !OnBoard(i)) return -1;
    LeaveBoard(i);
    const int picture = tiles_[std::size_t(i)].picture;
    auto at = tray_.end();
    for (auto it = tray_.end(); it != tray_.begin();) {
        --it;
        if (tiles_[std::size_t(*it)].picture == picture) {
            at = it + 1;
            break;
        }
    }
    const int slot = int(at - tray_.begin());
    tray_.insert(at, i);
    pickOrder_.push_back(i);
    ++Count(trayCount_, picture);
    return slot;
}

std::optional<BoardModel::Triple> BoardModel::ClearTriple() {
    for (std::size_t k = 0; k + 2 < tray_.size(); ++k) {
        const int p = tiles_[std::size_t(tray_[k])].picture;
        if (tiles_[std::size_t(tray_[k + 1])].picture != p || tiles_[std::size_t(tray_[k + 2])].picture != p) continue;
        Triple cleared{};
        for (int n = 0; n < 3; ++n) {
            const int t = tray_[k];
            cleared[std::size_t(n)] = t;
            place_[std::size_t(t)] = Place::CLEARED;
            std::erase(pickOrder_, t);
            tray_.erase(tray_.begin() + std::ptrdiff_t(k));
        }
        Count(trayCount_, p) -= 3;
        return cleared;
    }
    return std::nullopt;
}

bool BoardModel::CheckLoss() {
    // The peak counts what stays once a triple has gone.
    trayPeak_ = std::max(trayPeak_, int(tray_.size()));
    if (int(tray_.size()) < TRAY_SLOTS) return false;
    status_ = Status::LOST;
    return true;
}

bool BoardModel::CheckWin() {
    if (boardCount_ != 0 || !tray_.empty()) return false;
    status_ = Status::WON;
    return true;
}

bool BoardModel::TakeIntoTray(int i, std::vector<int>* cleared) {
    if (Take(i) < 0) return false;
    // A tile goes next to its equals, so a pick clears at most one triple.
    while (auto triple = ClearTriple())
        if (cleared) cleared->insert(cleared->end(), triple->begin(), triple->end());
    if (!CheckLoss()) CheckWin();
    return true;
}

bool BoardModel::Pick(int i) { return i >= 0 && i < size() && Free(i) && TakeIntoTray(i, nullptr); }
bool BoardModel::PickAny(int i) { return TakeIntoTray(i, nullptr); }

BoardModel::Mark BoardModel::Pick(int i, bool& ok) {
    Mark mark;
    Pick(i, ok, mark);
    return mark;
}

void BoardModel::Pick(int i, bool& ok, Mark& mark) {
    mark.tray = tray_;
    mark.pickOrder = pickOrder_;
    mark.boardCount = boardCount_;
    mark.status = status_;
    mark.picked = i;
    mark.cleared.clear();
    ok = i >= 0 && i < size() && Free(i) && TakeIntoTray(i, &mark.cleared);
}

void BoardModel::Restore(const Mark& mark) {
    for (int t : mark.cleared) place_[std::size_t(t)] = Place::TRAY;
    for (int t : tray_) --Count(trayCount_, tiles_[std::size_t(t)].picture);
    for (int t : mark.tray) ++Count(trayCount_, tiles_[std::size_t(t)].picture);
    // Only the picked tile changes place between board and tray.
    if (place_[std::size_t(mark.picked)] != Place::BOARD) ReturnToBoard(mark.picked);
    tray_ = mark.tray;
    pickOrder_ = mark.pickOrder;
    boardCount_ = mark.boardCount;
    status_ = mark.status;
}

// --- boosters ---

int BoardModel::UndoPick() {
    if (pickOrder_.empty()) return -1;
    const int t = pickOrder_.back();
    pickOrder_.pop_back();
    std::erase(tray_, t);
    --Count(trayCount_, tiles_[std::size_t(t)].picture);
    ReturnToBoard(t);
    if (status_ == Status::WON) status_ = Status::PLAYING;
    return t;
}

std::vector<int> BoardModel::HelpTiles() const {
    int target = -1;
    int need = 0;
    int first = -1;
    if (!tray_.empty()) {
        // The third of the leftmost pair, else two more of the first slot's picture.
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
        // The last board tile gives the picture and is picked first.
        for (int i = size() - 1; i >= 0 && first < 0; --i)
            if (OnBoard(i)) first = i;
        if (first < 0) return {};
        target = tiles_[std::size_t(first)].picture;
        need = 3;
    }
    if (int(tray_.size()) + need > TRAY_SLOTS) return {};
    std::vector<int> picks;
    if (first >= 0) picks.push_back(first);
    for (int i = 0; i < size() && int(picks.size()) < need; ++i)
        if (OnBoard(i) && tiles_[std::size_t(i)].picture == target && i != first) picks.push_back(i);
    return picks;
}

void BoardModel::Reshuffle(const std::vector<std::int32_t>& permutation) {
    const std::vector<int> board = BoardTiles();
    if (permutation.size() != board.size()) return;
    std::vector<int> pictures;
    pictures.reserve(board.size());
    for (int i : board) pictures.push_back(tiles_[std::size_t(i)].picture);
    for (std::size_t k = 0; k < board.size(); ++k) {
        const std::int32_t from = permutation[k];
        if (from < 0 || std::size_t(from) >= board.size()) continue;
        SetPicture(board[k], pictures[std::size_t(from)]);
    }
}

void BoardModel::SetPicture(int i, int picture) {
    ModelTile& t = tiles_[std::size_t(i)];
    if (t.picture == picture) return;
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
