// What the boosters and the revive do to a board: Undo sends the latest pick back, Help picks
// the tiles that complete a triple, Refresh reshuffles the board's pictures.
#include <algorithm>

#include "game/board/model/board_model.h"

namespace tessaro {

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

std::vector<int> BoardModel::Revive() {
    std::vector<int> back;
    for (int n = 0; n < REVIVE_UNDOS; ++n)
        if (const int t = UndoPick(); t >= 0) back.push_back(t);
    if (status_ == Status::LOST && int(tray_.size()) < TRAY_SLOTS) status_ = Status::PLAYING;
    return back;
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

std::vector<BoardModel::Outcome> BoardModel::Help() {
    std::vector<Outcome> picks;
    if (status_ != Status::PLAYING) return picks;
    for (int i : HelpTiles()) picks.push_back(Pick(i, Reach::ANY));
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

}  // namespace tessaro
