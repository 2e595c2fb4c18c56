#include "game/sim/strong_player.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <vector>

namespace tessaro::sim {
namespace {

constexpr double WON = 1e9;
constexpr double LOST = -1e9;
// Moves looked at below the first tap.
constexpr std::size_t SEARCH_WIDTH = 6;

// Tiles that the pick of i would free.
int Uncovers(const BoardModel& model, int i) {
    int n = 0;
    for (int j : model.Covers(i))
        if (model.OnBoard(j) && model.CoveredBy(j) == 1) ++n;
    return n;
}

bool CompletesTriple(const BoardModel& model, int i) { return model.trayCount(model.tile(i).picture) == 2; }

// A one-look ordering of the moves, best first, so that deeper looks can keep only a few: the
// best `keep` of them go to `out`; returns how many.
std::size_t OrderedMoves(const BoardModel& model, std::size_t keep, int* out) {
    // Whole-number scores, with the tile in the low bits so that equal scores keep board order
    // (the free tiles come in it): one key to compare.
    thread_local std::vector<std::int64_t> keys;
    keys.clear();
    model.ForEachFree([&](int i) {
        const int p = model.tile(i).picture;
        const int inTray = model.trayCount(p);
        const std::int64_t score = 100 * inTray + 8 * std::min(model.freeCount(p) + inTray, 3) + 5 * Uncovers(model, i);
        keys.push_back(score * (std::int64_t(1) << 32) + (std::int64_t(0xFFFFFFFF) - i));
    });
    if (keep >= keys.size()) {
        keep = keys.size();
        std::sort(keys.begin(), keys.end(), std::greater<>());
    } else {
        // The best few, by insertion into the front: a handful out of dozens.
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::int64_t key = keys[k];
            std::size_t at = std::min(k, keep);
            if (at == keep && key <= keys[keep - 1]) continue;
            if (at == keep) --at;
            while (at > 0 && keys[at - 1] < key) {
                keys[at] = keys[at - 1];
                --at;
            }
            keys[at] = key;
        }
    }
    for (std::size_t k = 0; k < keep; ++k) out[k] = int(std::int64_t(0xFFFFFFFF) - (keys[k] & 0xFFFFFFFF));
    return keep;
}

}  // namespace

double StrongPlayer::Evaluate(const BoardModel& model) {
    if (model.status() == BoardModel::Status::WON) return WON;
    if (model.status() == BoardModel::Status::LOST) return LOST;
    const auto& tray = model.tray();
    double score = -12.0 * double(tray.size());
    int lastPicture = -1;
    for (int t : tray) {
        const int p = model.tile(t).picture;
        if (p == lastPicture) continue;
        lastPicture = p;
        const int inTray = model.trayCount(p);
        const int missing = 3 - inTray;
        // A group whose missing tiles are free is one tap (or two) from clearing.
        if (model.freeCount(p) >= missing) score += 9.0 * inTray;
        else score -= 6.0 + 3.0 * (missing - std::min(model.freeCount(p), missing));
    }
    // Open boards give choices.
    score += 0.8 * model.freeTotal();
    // Less board left is progress.
    score -= 0.2 * model.boardCount();
    return score;
}

double StrongPlayer::Search(BoardModel& model, int depth) const {
    if (depth == 0 || model.status() != BoardModel::Status::PLAYING) return Evaluate(model);
    int moves[SEARCH_WIDTH];
    std::size_t count = OrderedMoves(model, SEARCH_WIDTH, moves);
    if (count == 0) return Evaluate(model);
    // A free triple is always worth taking at once.
    if (CompletesTriple(model, moves[0])) count = 1;
    double best = LOST * 2;
    for (std::size_t k = 0; k < count; ++k) {
        const BoardModel::Outcome tap = model.Pick(moves[k]);
        if (!tap.taken()) continue;
        best = std::max(best, Search(model, depth - 1));
        model.Restore(tap);
        if (best >= WON) break;
    }
    return best;
}

int StrongPlayer::ChooseTile(BoardModel& model, bool* safe) const {
    if (safe) *safe = false;
    if (model.status() != BoardModel::Status::PLAYING) return -1;
    std::vector<int> moves(std::size_t(model.freeTotal()));
    moves.resize(OrderedMoves(model, moves.size(), moves.data()));
    if (moves.empty()) return -1;
    if (CompletesTriple(model, moves.front())) {
        if (safe) *safe = true;
        return moves.front();
    }
    const int traySize = int(model.tray().size());
    const int depth = traySize <= 1 ? 1 : (traySize <= 3 ? 2 : 3);
    int bestMove = moves.front();
    double best = LOST * 2;
    for (int i : moves) {
        const BoardModel::Outcome tap = model.Pick(i);
        if (!tap.taken()) continue;
        const double v = Search(model, depth - 1);
        model.Restore(tap);
        if (v > best) {
            best = v;
            bestMove = i;
        }
    }
    if (safe) {
        const BoardModel::Outcome tap = model.Pick(bestMove);
        *safe = tap.taken() && tap.status != BoardModel::Status::LOST;
        model.Restore(tap);
    }
    return bestMove;
}

GameResult PlayToEnd(BoardModel model, const StrongPlayer& player, BoosterStock stock, std::mt19937_64& rng) {
    GameResult result;
    int guard = 0;
    while (model.status() == BoardModel::Status::PLAYING && ++guard < 100000) {
        bool safe = false;
        const int tile = player.ChooseTile(model, &safe);
        if (tile < 0) break;
        if (!safe) {
            // Every tap loses here: a booster, if one helps.
            if (stock.help > 0) {
                if (!model.Help().empty()) {
                    --stock.help;
                    ++result.helps;
                    continue;
                }
            }
            if (stock.undo > 0 && !model.pickOrder().empty()) {
                model.UndoPick();
                --stock.undo;
                ++result.undos;
                // Undo alone would retake the same tile: reshuffle too when we can.
                if (stock.refresh > 0) {
                    std::vector<std::int32_t> perm(std::size_t(model.boardCount()));
                    std::iota(perm.begin(), perm.end(), 0);
                    std::shuffle(perm.begin(), perm.end(), rng);
                    model.Reshuffle(perm);
                    --stock.refresh;
                    ++result.refreshes;
                }
                continue;
            }
            if (stock.refresh > 0) {
                std::vector<std::int32_t> perm(std::size_t(model.boardCount()));
                std::iota(perm.begin(), perm.end(), 0);
                std::shuffle(perm.begin(), perm.end(), rng);
                model.Reshuffle(perm);
                --stock.refresh;
                ++result.refreshes;
                continue;
            }
        }
        model.Pick(tile);
        ++result.picks;
    }
    result.won = model.status() == BoardModel::Status::WON;
    result.trayPeak = model.trayPeak();
    return result;
}

}  // namespace tessaro::sim
