#pragma once
// The tile count the level reader keeps for the board it reads for. The play controller
// inherits it, so the reader can count into `TotalTile` without depending on the board room.
#include <cstdint>

namespace tessaro {

class TileTally {
public:
    virtual ~TileTally() = default;

    // Tiles the board is built with: the map's positions less any the dealing trimmed away, so a
    // cleared board ends at full progress.
    std::int32_t TotalTile = 0;
};

}  // namespace tessaro
