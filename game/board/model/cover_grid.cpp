#include "game/board/model/cover_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessaro {
namespace {

// Wider than the overlap distance by a margin, so that rounding in the bucket arithmetic can
// never put two overlapping tiles two buckets apart.
constexpr double SMALLEST_BUCKET = double(OVERLAP_DISTANCE) * 1.001;

}  // namespace

std::vector<bool> FreeTilesByEveryPair(std::span<const PlacedTile> tiles) {
    std::vector<bool> free(tiles.size(), true);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = 0; j < tiles.size() && free[i]; ++j)
            if (tiles[j].layer > tiles[i].layer && Overlap(tiles[i].at, tiles[j].at)) free[i] = false;
    return free;
}

void CoverGrid::Build(std::span<const PlacedTile> tiles) {
    tiles_ = tiles;
    const std::size_t n = tiles.size();
    plain_ = false;
    cols_ = rows_ = 0;
    if (n == 0) return;

    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    int minLayer = tiles[0].layer, maxLayer = tiles[0].layer;
    for (const PlacedTile& t : tiles) {
        if (!std::isfinite(t.at.x) || !std::isfinite(t.at.y)) {
            plain_ = true;
            return;
        }
        minX = std::min(minX, double(t.at.x));
        maxX = std::max(maxX, double(t.at.x));
        minY = std::min(minY, double(t.at.y));
        maxY = std::max(maxY, double(t.at.y));
        minLayer = std::min(minLayer, t.layer);
        maxLayer = std::max(maxLayer, t.layer);
    }
    // Buckets of at least the overlap distance, widened until there are at most about two per
    // tile: a board spread thin costs no more memory than a dense one.
    const double budget = 2.0 * double(n) + 8;
    double bucket = SMALLEST_BUCKET;
    while ((std::floor((maxX - minX) / bucket) + 1) * (std::floor((maxY - minY) / bucket) + 1) > budget) bucket *= 2;
    minX_ = minX;
    minY_ = minY;
    bucket_ = bucket;
    cols_ = int(std::floor((maxX - minX) / bucket)) + 1;
    rows_ = int(std::floor((maxY - minY) / bucket)) + 1;
    const std::size_t cells = std::size_t(cols_) * std::size_t(rows_);

    // Higher layers first: a counting sort by layer where the layers are few, else a sort.
    byLayer_.resize(n);
    const long long layers = (long long)maxLayer - minLayer + 1;
    if (layers <= (long long)n + 64) {
        count_.assign(std::size_t(layers) + 1, 0);
        for (const PlacedTile& t : tiles) ++count_[std::size_t(maxLayer - t.layer) + 1];
        for (std::size_t l = 1; l < count_.size(); ++l) count_[l] += count_[l - 1];
        for (std::size_t i = 0; i < n; ++i) byLayer_[std::size_t(count_[std::size_t(maxLayer - tiles[i].layer)]++)] = int(i);
    } else {
        for (std::size_t i = 0; i < n; ++i) byLayer_[i] = int(i);
        std::stable_sort(byLayer_.begin(), byLayer_.end(),
                         [&](int a, int b) { return tiles[std::size_t(a)].layer > tiles[std::size_t(b)].layer; });
    }

    // Then by bucket, keeping that order inside each bucket.
    bucketOf_.resize(n);
    start_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const int bx = std::min(cols_ - 1, int((double(tiles[i].at.x) - minX) / bucket));
        const int by = std::min(rows_ - 1, int((double(tiles[i].at.y) - minY) / bucket));
        bucketOf_[i] = by * cols_ + bx;
        ++start_[std::size_t(bucketOf_[i]) + 1];
    }
    for (std::size_t c = 1; c <= cells; ++c) start_[c] += start_[c - 1];
    order_.resize(n);
    count_.assign(start_.begin(), start_.end() - 1);
    for (int i : byLayer_)
        order_[std::size_t(count_[std::size_t(bucketOf_[std::size_t(i)])]++)] = {tiles[std::size_t(i)].layer,
                                                                                tiles[std::size_t(i)].at, i};
}

}  // namespace tessaro
