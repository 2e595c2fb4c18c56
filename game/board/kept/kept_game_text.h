#pragma once
// The stored form of a kept game: one line of JSON, small numbers in arrays so that a board of
// a few hundred tiles stays a few kB.
//
//   {"form":1,"level":12,"map":7,"status":"playing","revives":0,"tutorial":false,
//    "boosters":true,"tiles":[[layer,x,y,z,picture],...],"tray":[...],"picks":[...],
//    "cleared":[...]}
//
// tray, picks and cleared hold indices into tiles; a tile in none of them is on the board.
// status is "playing", "won" or "lost".
#include <optional>
#include <string>
#include <string_view>

#include "game/board/kept/kept_game.h"

namespace tessaro {

// The form nests three deep (the game, its tile list, a tile); deeper text is refused before
// anything is built from it.
inline constexpr int KEPT_GAME_MAX_DEPTH = 3;

std::string WriteKeptGame(const KeptGame& game);

// None, with `problem` saying what is wrong, for text that is not a kept game of this form.
// Only the form is checked here; whether the game fits its map is KeptGameProblem's question.
std::optional<KeptGame> ReadKeptGame(std::string_view text, std::string& problem);

}  // namespace tessaro
