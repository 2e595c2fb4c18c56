#pragma once
// Where tiles rest and when one covers another. Map positions are hundredths of a 116-unit cell;
// a tile covers a tile of a lower layer when their centres are closer than 100 units along both
// axes. The board's layout and the rules both take their numbers from here.
#include <cmath>

#include "game/levels/level_info.h"

namespace tessaro {

inline constexpr float CELL_SIZE = 116;
inline constexpr float OVERLAP_DISTANCE = 100;
inline constexpr int TRAY_SLOTS = 7;

// A place on the board in layout units (all layers share one origin).
struct BoardPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

// Where a map position rests: its cell, plus the layer's offset, one cell down.
inline BoardPoint RestingPlace(Vector3Int tile, Vector3Int layer) {
    // These float steps are the layout's; borderline overlaps depend on them.
    const float gx = float(tile.x) / 100.0f + float(layer.x) / 100.0f;
    const float gy = float(tile.y) / 100.0f + float(layer.y) / 100.0f;
    return {gx * CELL_SIZE, gy * CELL_SIZE - CELL_SIZE};
}

// Strict on both axes, symmetric.
inline bool Overlap(BoardPoint a, BoardPoint b) {
    return std::fabs(a.x - b.x) < OVERLAP_DISTANCE && std::fabs(a.y - b.y) < OVERLAP_DISTANCE;
}

}  // namespace tessaro
