#pragma once
// The rules of a game as plain data, for simulations and bots: the same free-tile test and
// pick tray as the play controller, without scene objects, tweens or time. A tile is free when
// no board tile of a higher layer lies closer than OVERLAP_DISTANCE along both axes; a picked
// tile goes after the rightmost tray tile of its picture; three alike side by side clear; a
// seventh tile without a triple loses; an empty board wins. tests/proof checks that it agrees
// with PlayController tap for tap.
#include <cstdint>
#include <vector>

#include "game/levels/level_info.h"

namespace tessaro::sim {

struct ModelTile {
    int layer = 0;
    float x = 0, y = 0;  // resting place in layout units, as the board lays it out
    int picture = 0;
};

class BoardModel {
public:
    static constexpr int TRAY_SLOTS = 7;
    static constexpr float OVERLAP_DISTANCE = 100;
    static constexpr float CELL_SIZE = 116;
    enum class Status { PLAYING, WON, LOST };
    enum class Place : std::uint8_t { BOARD, TRAY, CLEARED };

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
    // Where the board rests a map position (GameLayer's layout).
    static void RestingPlace(Vector3Int tile, Vector3Int layer, float& x, float& y);
    static bool Overlap(const ModelTile& a, const ModelTile& b);

    int size() const { return int(tiles_.size()); }
    const ModelTile& tile(int i) const { return tiles_[std::size_t(i)]; }
    Place place(int i) const { return place_[std::size_t(i)]; }
    bool OnBoard(int i) const { return place_[std::size_t(i)] == Place::BOARD; }
    bool Free(int i) const { return OnBoard(i) && coveredBy_[std::size_t(i)] == 0; }
    // Board tiles of higher layers that overlap tile i.
    int CoveredBy(int i) const { return coveredBy_[std::size_t(i)]; }
    // Tiles of lower layers that tile i overlaps.
    const std::vector<int>& Covers(int i) const { return covers_[std::size_t(i)]; }

    Status status() const { return status_; }
    // The tray in slot order and in pick order (tile indices).
    const std::vector<int>& tray() const { return tray_; }
    const std::vector<int>& pickOrder() const { return pickOrder_; }
    int boardCount() const { return boardCount_; }
    int trayCount(int picture) const { return trayCount_[std::size_t(picture)]; }
    int freeCount(int picture) const { return freeCount_[std::size_t(picture)]; }
    std::vector<int> FreeTiles() const;
    int freeTotal() const;

    // The player taps tile i (it must be free and the game on): into the tray, clear, win or lose.
    // Returns false (and changes nothing) for a tile that cannot be taken.
    bool Pick(int i);
    // As Pick, but also for a covered board tile (the Help booster).
    bool PickAny(int i);
    // The latest pick still in the tray goes back to the board (Undo booster; the revive does
    // it three times). False when the tray is empty.
    bool UndoPick();
    // The Help booster's choice: the tiles it would pick, in order; empty when it refuses.
    std::vector<int> HelpTiles() const;
    // Reshuffles the pictures of the board tiles by `permutation` (the Refresh booster):
    // board tile k (in board order) takes the picture of board tile permutation[k].
    void Reshuffle(const std::vector<std::int32_t>& permutation);
    // After a loss: back to play (the revive, after its undos).
    void Resume() { if (status_ == Status::LOST) status_ = Status::PLAYING; }

    // For searching bots: Pick with an exact inverse. Mark() before, Restore(mark) after.
    struct Mark {
        std::vector<int> tray, pickOrder;
        int boardCount;
        Status status;
        int picked;
        std::vector<int> cleared;
    };
    Mark Pick(int i, bool& ok);
    void Restore(const Mark& mark);

    int trayPeak() const { return trayPeak_; }

private:
    void LeaveBoard(int i);
    void ReturnToBoard(int i);
    void InsertInTray(int i);
    bool ClearTriple(std::vector<int>* cleared);
    bool TakeIntoTray(int i, std::vector<int>* cleared);

    std::vector<ModelTile> tiles_;
    std::vector<std::vector<int>> covers_;
    std::vector<int> coveredBy_;
    std::vector<Place> place_;
    std::vector<int> tray_, pickOrder_;
    std::vector<int> trayCount_, freeCount_;
    int boardCount_ = 0;
    int trayPeak_ = 0;
    Status status_ = Status::PLAYING;
};

}  // namespace tessaro::sim
