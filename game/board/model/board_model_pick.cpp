// A pick and its exact inverse: into the tray next to its equals, the triple it completes
// cleared, then the loss, then the win.
#include <algorithm>

#include "game/board/model/board_model.h"

namespace tessaro {

bool BoardModel::MayPick(int i, Reach reach) const {
    if (status_ != Status::PLAYING || i < 0 || i >= size() || !OnBoard(i)) return false;
    switch (reach) {
        case Reach::FREE: return Free(i);
        case Reach::TUTORIAL: return TutorialTile(i);
        case Reach::ANY: return true;
    }
    return false;
}

BoardModel::Outcome BoardModel::Pick(int i, Reach reach) {
    Outcome outcome;
    if (!MayPick(i, reach)) return outcome;
    outcome.statusBefore_ = status_;
    outcome.trayPeakBefore_ = trayPeak_;
    outcome.tile = i;
    // From here the model changes, and the order is fixed: the slot is recorded while a completed
    // triple still stands in the tray, and ClearTriple empties those slots before the loss is
    // judged.
    outcome.slot = Take(i);
    ClearTriple(outcome);
    // CheckLoss runs on every accepted pick because it also raises the tray peak. A lost game is
    // not tested for a win.
    if (!CheckLoss()) CheckWin();
    outcome.status = status_;
    return outcome;
}

int BoardModel::Take(int i) {
    LeaveBoard(i);
    const int picture = tiles_[std::size_t(i)].picture;
    // Searching from the back puts the tile just after its last equal: pictures 5 5 8 plus a 5
    // give slot 2 and 5 5 5 8. Without an equal it goes to the end.
    auto at = tray_.end();
    for (auto it = tray_.end(); it != tray_.begin();) {
        --it;
        if (tiles_[std::size_t(*it)].picture == picture) {
            at = it + 1;
            break;
        }
    }
    // Worked out before the insert, which invalidates the iterator.
    const int slot = int(at - tray_.begin());
    tray_.insert(at, i);
    pickOrder_.push_back(i);
    ++Count(trayCount_, picture);
    return slot;
}

void BoardModel::ClearTriple(Outcome& outcome) {
    // Written as k + 2 < size because size - 2 would wrap around for a tray of fewer than two
    // tiles.
    for (std::size_t k = 0; k + 2 < tray_.size(); ++k) {
        const int p = tiles_[std::size_t(tray_[k])].picture;
        if (tiles_[std::size_t(tray_[k + 1])].picture != p || tiles_[std::size_t(tray_[k + 2])].picture != p) continue;
        Triple cleared{};
        for (std::size_t n = 0; n < 3; ++n) {
            const int t = tray_[k + n];
            cleared[n] = t;
            // All three places are read before anything is erased, so they count in the full
            // order: tiles 4, 5 and 9 in the order 4 7 5 9 give 0, 2, 3.
            outcome.clearedPickAt_[n] = int(std::find(pickOrder_.begin(), pickOrder_.end(), t) - pickOrder_.begin());
            place_[std::size_t(t)] = Place::CLEARED;
        }
        for (int t : cleared) std::erase(pickOrder_, t);
        tray_.erase(tray_.begin() + std::ptrdiff_t(k), tray_.begin() + std::ptrdiff_t(k + 3));
        Count(trayCount_, p) -= 3;
        outcome.cleared = cleared;
        outcome.clearedSlot = int(k);
        return;
    }
}

bool BoardModel::CheckLoss() {
    // The peak counts what stays once a triple has gone.
    trayPeak_ = std::max(trayPeak_, int(tray_.size()));
    if (int(tray_.size()) < TRAY_SLOTS) return false;
    status_ = Status::LOST;
    return true;
}

bool BoardModel::CheckWin() {
    // An empty board is not enough: tiles left in the tray still hold back the win.
    if (boardCount_ != 0 || !tray_.empty()) return false;
    status_ = Status::WON;
    return true;
}

// Undoes the steps of Pick from last to first. The outcome must belong to the latest pick not yet
// undone, since slots and places are used as recorded.
void BoardModel::Restore(const Outcome& outcome) {
    if (!outcome.taken()) return;
    if (outcome.cleared) {
        const Triple& t = *outcome.cleared;
        tray_.insert(tray_.begin() + outcome.clearedSlot, t.begin(), t.end());
        // Back into the pick order where each stood, the earliest place first.
        std::array<std::size_t, 3> order{0, 1, 2};
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return outcome.clearedPickAt_[a] < outcome.clearedPickAt_[b]; });
        for (std::size_t n : order) {
            // Each insert makes the next recorded place valid. With only 7 left and places 0, 2,
            // 3, the order grows to 4 7, then 4 7 5, then 4 7 5 9; starting with 3 would run past
            // the end.
            pickOrder_.insert(pickOrder_.begin() + outcome.clearedPickAt_[n], t[n]);
            place_[std::size_t(t[n])] = Place::TRAY;
        }
        Count(trayCount_, tiles_[std::size_t(t[0])].picture) += 3;
    }
    // The slot was counted before the triple left, so it fits only now that the triple is back.
    tray_.erase(tray_.begin() + outcome.slot);
    pickOrder_.pop_back();
    --Count(trayCount_, tiles_[std::size_t(outcome.tile)].picture);
    ReturnToBoard(outcome.tile);
    status_ = outcome.statusBefore_;
    trayPeak_ = outcome.trayPeakBefore_;
}

}  // namespace tessaro
