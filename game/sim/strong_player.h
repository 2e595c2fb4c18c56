#pragma once
// A strong player for the board model: takes a triple whenever one is free, otherwise looks a
// few taps ahead and keeps the tray short, its pictures completable and the board open. With
// boosters it reaches for them only when every tap would lose: Help first, then Undo, then
// Refresh. Used by the win-rate simulator and by the end-to-end bot.
#include <cstdint>
#include <random>

#include "game/board/model/board_model.h"

namespace tessaro::sim {

struct BoosterStock {
    int undo = 0, help = 0, refresh = 0;
    // The stocks a new player starts with (the saved record's defaults).
    static BoosterStock Starting() { return {5, 5, 5}; }
};

class StrongPlayer {
public:
    // The free tile to tap next, or -1 when none is left (the game is over). `safe` tells
    // whether that tap keeps the game going.
    int ChooseTile(BoardModel& model, bool* safe = nullptr) const;
    // How good a position is for the player (higher is better).
    static double Evaluate(const BoardModel& model);

private:
    double Search(BoardModel& model, int depth) const;
};

struct GameResult {
    bool won = false;
    int picks = 0;
    int trayPeak = 0;
    int undos = 0, helps = 0, refreshes = 0;
};

// Plays a dealt board to its end. Boosters are spent only where the player would otherwise
// lose; `rng` draws the Refresh reshuffles.
GameResult PlayToEnd(BoardModel model, const StrongPlayer& player, BoosterStock stock, std::mt19937_64& rng);

}  // namespace tessaro::sim
