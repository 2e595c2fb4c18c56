#pragma once
// The rules of a board as plain data: which tiles are free, the pick tray (a tile goes after the
// rightmost tray tile of its picture; three alike side by side clear; seven without a triple
// lose; an empty board wins) and what the boosters choose. No scene objects, tweens or time:
// the play controller shows what this decides, and the win-rate simulator plays it.
//
// Cover counts are kept as tiles come and go: taking a tile frees the tiles it alone covered,
// sending it back covers them again, so asking which tiles are free costs nothing.
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/model/board_geometry.h"
#include "game/levels/level_info.h"

namespace tessaro {

struct ModelTile {
    int layer = 0;
    float x = 0, y = 0;  // resting place in layout units, as the board lays it out
    int picture = 0;

    BoardPoint at() const { return {x, y}; }
};

class BoardModel {
public:
    static constexpr int TRAY_SLOTS = tessaro::TRAY_SLOTS;
    // A revive sends the latest picks back to the board, this many, and play goes on.
    static constexpr int REVIVE_UNDOS = 3;
    enum class Status { PLAYING, WON, LOST };
    enum class Place : std::uint8_t { BOARD, TRAY, CLEARED };
    using Triple = std::array<int, 3>;

    BoardModel() = default;
    // Tiles in board order (layers from the bottom, each in its map order).
    explicit BoardModel(std::vector<ModelTile> tiles);
    // A level as the board builds it: one picture per position, in board order.
    static BoardModel FromLevel(const LevelInfo& level, const std::vector<std::int32_t>& pictures);
    // A game in progress: `tray` (indices into tiles, slot order) sits in the tray, in that
    // order of picks too; every other tile is on the board.
    static BoardModel InPlay(std::vector<ModelTile> tiles, const std::vector<int>& tray);
    // The same, with the tray's pick order (the same tiles as `tray`, oldest pick first).
    static BoardModel InPlay(std::vector<ModelTile> tiles, const std::vector<int>& tray,
                             const std::vector<int>& pickOrder);
    // The same, with tiles already gone in triples (a kept game taken up again).
    static BoardModel InPlay(std::vector<ModelTile> tiles, const std::vector<int>& tray,
                             const std::vector<int>& pickOrder, const std::vector<int>& cleared);

    int size() const { return int(tiles_.size()); }
    const ModelTile& tile(int i) const { return tiles_[std::size_t(i)]; }
    Place place(int i) const { return place_[std::size_t(i)]; }
    bool OnBoard(int i) const { return place_[std::size_t(i)] == Place::BOARD; }

    // --- free tiles ---
    // A board tile is free when no board tile of a higher layer overlaps it.
    bool Free(int i) const { return OnBoard(i) && coveredBy_[std::size_t(i)] == 0; }
    // Board tiles of higher layers that overlap tile i.
    int CoveredBy(int i) const { return coveredBy_[std::size_t(i)]; }
    // Tiles of lower layers that tile i overlaps.
    const std::vector<int>& Covers(int i) const { return covers_[std::size_t(i)]; }
    std::vector<int> FreeTiles() const;
    // fn(i) for every free tile, in board order.
    template <class F>
    void ForEachFree(F&& fn) const {
        for (std::size_t w = 0; w < freeBits_.size(); ++w)
            for (std::uint64_t bits = freeBits_[w]; bits != 0; bits &= bits - 1)
                fn(int(w * 64) + std::countr_zero(bits));
    }
    // Every board tile, covered or not, in board order.
    std::vector<int> BoardTiles() const;
    // While the first-level tutorial runs, only these may be tapped, covered or not.
    bool TutorialTile(int i) const;
    // The first board tile the tutorial points at, or -1 when none is left.
    int FirstTutorialTile() const;

    Status status() const { return status_; }
    // The tray in slot order and in pick order (tile indices).
    const std::vector<int>& tray() const { return tray_; }
    const std::vector<int>& pickOrder() const { return pickOrder_; }
    int boardCount() const { return boardCount_; }
    int trayCount(int picture) const { return CountOf(trayCount_, picture); }
    int freeCount(int picture) const { return CountOf(freeCount_, picture); }
    int freeTotal() const { return freeTotal_; }
    int trayPeak() const { return trayPeak_; }

    // --- a pick, step by step, as the play controller shows it ---
    // Tile i leaves the board for the tray, right after the rightmost tray tile of its picture
    // (at the end when there is none). Returns its slot, or -1 (nothing changes) when the game
    // is over or the tile is not on the board.
    int Take(int i);
    // The leftmost three alike side by side leave the game, if there are any.
    std::optional<Triple> ClearTriple();
    // Seven tiles and no triple: the game is lost.
    bool CheckLoss();
    // Nothing left on the board or in the tray: the game is won.
    bool CheckWin();

    // --- a whole pick ---
    // The player taps tile i (it must be free and the game on): into the tray, clear, win or
    // lose. Returns false (and changes nothing) for a tile that cannot be taken.
    bool Pick(int i);
    // As Pick, but also for a covered board tile (the Help booster).
    bool PickAny(int i);

    // --- boosters and revive ---
    // The latest pick still in the tray goes back to the board (the Undo booster; the revive
    // does it three times). Returns that tile, or -1 when the tray is empty.
    int UndoPick();
    // The Help booster's choice: the tiles it would pick, in order; empty when it refuses.
    std::vector<int> HelpTiles() const;
    // Reshuffles the pictures of the board tiles by `permutation` (the Refresh booster):
    // board tile k (in board order) takes the picture of board tile permutation[k].
    void Reshuffle(const std::vector<std::int32_t>& permutation);
    // After a loss: back to play (the revive, after its undos).
    void Resume() {
        if (status_ == Status::LOST) status_ = Status::PLAYING;
    }
    // Tile i shows another picture from now on.
    void SetPicture(int i, int picture);

    // For searching bots: Pick with an exact inverse. Mark() before, Restore(mark) after.
    struct Mark {
        std::vector<int> tray, pickOrder;
        int boardCount;
        Status status;
        int picked;
        std::vector<int> cleared;
    };
    Mark Pick(int i, bool& ok);
    // The same into a mark whose storage is reused (a search makes millions of them).
    void Pick(int i, bool& ok, Mark& mark);
    void Restore(const Mark& mark);

private:
    static int CountOf(const std::vector<int>& counts, int picture) {
        return picture >= 0 && std::size_t(picture) < counts.size() ? counts[std::size_t(picture)] : 0;
    }
    static int& Count(std::vector<int>& counts, int picture) {
        if (std::size_t(picture) < counts.size()) return counts[std::size_t(picture)];
        return CountGrown(counts, picture);
    }
    static int& CountGrown(std::vector<int>& counts, int picture);
    void SetFree(int i, bool free);
    void LeaveBoard(int i);
    void ReturnToBoard(int i);
    bool TakeIntoTray(int i, std::vector<int>* cleared);

    std::vector<ModelTile> tiles_;
    std::vector<std::vector<int>> covers_;
    std::vector<int> coveredBy_;
    std::vector<Place> place_;
    std::vector<int> tray_, pickOrder_;
    std::vector<int> trayCount_, freeCount_;
    // Free(i) as bits, kept with the cover counts, so that the free tiles are found a word at a
    // time in board order.
    std::vector<std::uint64_t> freeBits_;
    int freeTotal_ = 0;
    int boardCount_ = 0;
    int trayPeak_ = 0;
    Status status_ = Status::PLAYING;
};

}  // namespace tessaro
