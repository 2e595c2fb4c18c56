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

    // --- a pick ---
    // Which board tiles a pick may take: the free ones (the player's tap), the ones the
    // first-level tutorial points at, covered or not, or any (the Help booster).
    enum class Reach { FREE, TUTORIAL, ANY };

    // What a pick did, for the view to show and for Restore to take back.
    class Outcome {
    public:
        // The tile taken, or -1 when the pick was refused and nothing changed.
        int tile = -1;
        // The slot it went to: after the rightmost tray tile of its picture, else at the end.
        int slot = -1;
        // The three alike that left the game, leftmost first, and the slot the first stood in.
        std::optional<Triple> cleared;
        int clearedSlot = -1;
        // The game after the pick: on, lost (seven and no triple) or won (nothing left).
        Status status = Status::PLAYING;

        bool taken() const { return tile >= 0; }

    private:
        friend class BoardModel;
        Status statusBefore_ = Status::PLAYING;
        int trayPeakBefore_ = 0;
        // Where each cleared tile stood in the pick order.
        std::array<int, 3> clearedPickAt_{};
    };

    // Tile i goes into the tray if the game is on and `reach` allows it; a triple it completes
    // clears, then the loss, then the win is decided. A tile goes next to its equals, so a pick
    // clears at most one triple, and a seventh tile that completes one never loses.
    Outcome Pick(int i, Reach reach = Reach::FREE);
    // Takes back the latest pick exactly (the board, the tray, the pick order, the status, the
    // tray's peak): a searching player tries a tap and returns. A refused pick restores nothing.
    void Restore(const Outcome& outcome);
    // Whether a pick with this reach would take tile i.
    bool MayPick(int i, Reach reach) const;

    // --- boosters and revive ---
    // The latest pick still in the tray goes back to the board (the Undo booster). Returns
    // that tile, or -1 when the tray is empty.
    int UndoPick();
    // The Help booster's choice: the tiles it would pick, in order; empty when it refuses.
    std::vector<int> HelpTiles() const;
    // The Help booster: its tiles picked in order, whether covered or not; empty when it refuses.
    std::vector<Outcome> Help();
    // Reshuffles the pictures of the board tiles by `permutation` (the Refresh booster):
    // board tile k (in board order) takes the picture of board tile permutation[k].
    void Reshuffle(const std::vector<std::int32_t>& permutation);
    // After a loss: the latest picks still in the tray go back to the board, REVIVE_UNDOS of
    // them (latest first, as returned), and play goes on.
    std::vector<int> Revive();
    // Tile i shows another picture from now on.
    void SetPicture(int i, int picture);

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
    // The steps of a pick, in the order the rules take them.
    int Take(int i);
    void ClearTriple(Outcome& outcome);
    bool CheckLoss();
    bool CheckWin();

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
