#pragma once
// Which tiles cover which, found without comparing every pair. Tiles are sorted into square
// buckets a little wider than the overlap distance, so a tile can only overlap tiles of its own
// bucket and the eight around it; inside a bucket the higher layers come first, so the search
// for a cover stops at the first tile that is not above. Work and memory grow linearly with the
// tiles on any board whose tiles do not pile up on one spot.
#include <cstdint>
#include <span>
#include <vector>

#include "game/board/model/board_geometry.h"

namespace tessaro {

struct PlacedTile {
    int layer = 0;
    BoardPoint at;
};

// The rule as it reads: a tile is free when no tile of a higher layer overlaps it. Compares
// every pair; the yardstick for CoverGrid.
std::vector<bool> FreeTilesByEveryPair(std::span<const PlacedTile> tiles);

class CoverGrid {
public:
    // Sorts `tiles` into buckets. The grid reads them until the next Build; its storage is
    // kept from one build to the next.
    void Build(std::span<const PlacedTile> tiles);

    // Whether a tile of a higher layer overlaps tile i.
    bool Covered(int i) const;
    // fn(j) for every tile j of a higher layer that overlaps tile i, in no set order.
    template <class F>
    void ForEachCoverOf(int i, F&& fn) const;

private:
    template <class F>
    bool AnyAbove(int i, F&& stop) const;

    std::span<const PlacedTile> tiles_;
    bool plain_ = false;  // positions the buckets cannot hold: compare every pair
    double minX_ = 0, minY_ = 0, bucket_ = 1;
    int cols_ = 0, rows_ = 0;
    std::vector<int> bucketOf_;   // per tile
    std::vector<int> start_;      // per bucket, into order_; one past the end last
    // The tiles by bucket, higher layers first in each; copied here so that a search reads
    // one bucket from contiguous memory.
    struct Entry {
        int layer;
        BoardPoint at;
        int index;
    };
    std::vector<Entry> order_;
    std::vector<int> byLayer_;    // scratch
    std::vector<int> count_;      // scratch
};

template <class F>
bool CoverGrid::AnyAbove(int i, F&& stop) const {
    const PlacedTile& t = tiles_[std::size_t(i)];
    if (plain_) {
        for (std::size_t j = 0; j < tiles_.size(); ++j)
            if (tiles_[j].layer > t.layer && Overlap(t.at, tiles_[j].at) && stop(int(j))) return true;
        return false;
    }
    const int b = bucketOf_[std::size_t(i)];
    const int bx = b % cols_, by = b / cols_;
    for (int y = by - 1; y <= by + 1; ++y) {
        if (y < 0 || y >= rows_) continue;
        for (int x = bx - 1; x <= bx + 1; ++x) {
            if (x < 0 || x >= cols_) continue;
            const int cell = y * cols_ + x;
            const Entry* end = order_.data() + start_[std::size_t(cell) + 1];
            for (const Entry* u = order_.data() + start_[std::size_t(cell)]; u != end; ++u) {
                if (u->layer <= t.layer) break;  // the rest of the bucket lies no higher
                if (Overlap(t.at, u->at) && stop(u->index)) return true;
            }
        }
    }
    return false;
}

inline bool CoverGrid::Covered(int i) const {
    return AnyAbove(i, [](int) { return true; });
}

template <class F>
void CoverGrid::ForEachCoverOf(int i, F&& fn) const {
    AnyAbove(i, [&](int j) {
        fn(j);
        return false;
    });
}

}  // namespace tessaro
