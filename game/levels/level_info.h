#pragma once
// A level as the board builds it: the level list's entry plus its map's layers.
#include <cstdint>
#include <vector>

namespace tessaro {

// A map position in hundredths of a board cell; z is carried along but never placed.
struct Vector3Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    friend bool operator==(const Vector3Int&, const Vector3Int&) = default;
    friend Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
};

struct LayerInfo {
    Vector3Int LayerPosition;  // the layer's own offset plus the map's
    std::int32_t LayerId = 0;  // index in the map, 0 for the bottom layer
    std::vector<Vector3Int> TilePosition;  // board order: x ascending, then y descending
};

struct LevelInfo {
    std::int32_t Level = 0;  // the level asked for, 0-based
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t NumberOfType = 0;
    std::vector<std::int32_t> Types;
    std::vector<LayerInfo> LayerInfos;  // bottom layer first
    std::int32_t Difficulty = 0;        // number of different pictures
    std::int32_t Map = 0;
    std::int32_t MapID = 0;
};

}  // namespace tessaro
