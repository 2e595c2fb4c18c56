/*
 * Runs the simulate command: RunSimulate parses the arguments, has Simulate play the games, prints
 * the table and draws the chart if one was asked for. Simulate works in two stages, dealing one
 * batch of boards while a group of threads plays the batch before it. Dealing uses the reader and
 * the engine's shared random generator, so two deals must not overlap; playing uses a generator
 * per game. The figures vector gets its full size beforehand, and dealing and counting touch
 * different entries of it at any moment.
 */
#include "tools/levels/simulate.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/levels/level_data.h"
#include "game/sim/level_deal.h"
#include "game/sim/strong_player.h"

namespace tessaro::levels_tool {
namespace {

// What the shipped levels must meet.
constexpr int EASY_LEVELS = 20;
constexpr double EASY_WIN_RATE = 0.95;
constexpr int CHECKED_LEVELS = 300;
constexpr double LOWEST_WIN_RATE = 0.30;

// Succeeds only when the whole text is a number that fits an int: "12" passes, while an empty
// text, "12x", "+5" and "99999999999" fail. After a failure value may still have changed, as with
// "12x".
bool ParseInt(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool Usage(const std::string& message) {
    std::fprintf(stderr,
                 "tessaro-levels simulate: %s\n"
                 "usage: tessaro-levels simulate --deals N [--levels A-B] [--plot FILE.png] [--threads T]\n"
                 "                               [--seed S] [--assets DIR]\n",
                 message.c_str());
    return false;
}

struct Game {
    BoardModel board;
    // Index into the figures, from 0, not the level number players see.
    int level = 0;
};

using Clock = std::chrono::steady_clock;

}  // namespace

bool ParseSimulateOptions(const std::vector<std::string>& args, SimulateOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it; false when the option
        // comes last. Whatever follows is taken, even a text that starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--deals") {
            if (!value(v) || !ParseInt(v, o.deals) || o.deals < 1 || o.deals > 1000000)
                return Usage("--deals needs a whole number from 1 to 1000000");
        } else if (a == "--levels") {
            // Splits at the first dash: "5-20" gives 5 and 20. "-3-5" fails because nothing stands
            // before its first dash, and "5--3" because -3 is below 5.
            const auto dash = value(v) ? v.find('-') : std::string::npos;
            if (dash == std::string::npos || !ParseInt(v.substr(0, dash), o.firstLevel) ||
                !ParseInt(v.substr(dash + 1), o.lastLevel) || o.firstLevel < 1 || o.lastLevel < o.firstLevel ||
                o.lastLevel > 10051)
                return Usage("--levels needs A-B, level numbers as shown in the game (1 to 10051), A <= B");
        } else if (a == "--plot") {
            if (!value(v) || v.empty()) return Usage("--plot needs a file name");
            o.plot = v;
        } else if (a == "--threads") {
            if (!value(v) || !ParseInt(v, o.threads) || o.threads < 1 || o.threads > 256)
                return Usage("--threads needs a whole number from 1 to 256");
        } else if (a == "--seed") {
            // Read as an int, so the largest seed is 2147483647 although the field has 64 bits.
            int seed = 0;
            if (!value(v) || !ParseInt(v, seed) || seed < 0) return Usage("--seed needs a whole number >= 0");
            o.seed = std::uint64_t(seed);
        } else if (a == "--assets") {
            if (!value(v)) return Usage("--assets needs a folder");
            o.assets = v;
        } else {
            return Usage("unknown option '" + a + "'");
        }
    }
    return true;
}

std::vector<LevelFigures> Simulate(const SimulateOptions& options) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(options.assets / "Levels" / "Level.json", ec)) {
        std::fprintf(stderr, "tessaro-levels simulate: no level list in %s/Levels\n", options.assets.string().c_str());
        return {};
    }
    engine::Resources::SetRoot(options.assets);
    engine::Log::SetDebugEnabled(false);
    engine::Random::Seed(options.seed);
    engine::Engine eng;
    LevelController* reader = nullptr;
    {
        engine::World::ConstructionScope scope(eng.world());
        reader = engine::SceneObject::Create("LevelReader")->AddComponent<LevelController>();
    }

    // Levels of the list read the same entry and map for every deal, so they are read once;
    // levels past it draw an entry afresh for every game, as the game does.
    int listed = 0;
    {
        level_data::DataProblems problems;
        auto text = engine::Resources::LoadText(level_data::LEVEL_LIST);
        auto list = text ? level_data::ParseJson(*text, problems) : std::nullopt;
        // listed stays 0 when the list cannot be read or is not an array. That stops only a run
        // over the whole list; with --levels given, each level then counts as past the list.
        if (list && list->is_array()) listed = int(list->size());
    }
    int last = options.lastLevel;
    if (last == 0) {
        // The whole list.
        if (listed == 0) {
            std::fprintf(stderr, "tessaro-levels simulate: the level list cannot be read (try tessaro-levels check)\n");
            return {};
        }
        last = listed;
    }
    const int first = options.firstLevel;
    const int levels = last - first + 1;
    // hardware_concurrency may return 0 when the number of cores is unknown, hence the lower limit
    // of 1.
    const int threads = options.threads > 0 ? options.threads : int(std::max(1u, std::thread::hardware_concurrency()));

    std::vector<LevelFigures> figures(static_cast<std::size_t>(levels));
    const auto start = Clock::now();
    auto lastReport = start;
    long long played = 0;
    const long long total = (long long)levels * options.deals;
    sim::StrongPlayer player;

    // Levels are dealt in batches on one thread at a time (the reader and the shared random
    // generator are not for sharing): the next batch is dealt while this one is played on all
    // cores.
    constexpr int BATCH_GAMES = 4096;
    struct Batch {
        int start = 0, end = 0;
        std::vector<Game> games;
    };
    // Deals whole levels from batchStart on, and the batch's end is where the next one starts.
    // Called with batchStart equal to levels, it returns an empty batch, which ends the loop
    // below.
    auto deal = [&](int batchStart) {
        Batch batch{batchStart, batchStart, {}};
        std::vector<Game>& games = batch.games;
        int& batchEnd = batch.end;
        // Takes levels while they fit in 4096 games, but at least one: with 100 deals a batch
        // holds 40 levels, since a 41st would make 4100, and with 5000 deals it holds one.
        while (batchEnd < levels && (games.empty() || int(games.size()) + options.deals <= BATCH_GAMES)) {
            LevelFigures& f = figures[std::size_t(batchEnd)];
            f.level = first + batchEnd;
            const bool sameEntry = f.level <= listed;
            const LevelInfo loaded = sameEntry ? reader->LoadLevel(f.level - 1) : LevelInfo();
            for (int d = 0; d < options.deals; ++d) {
                sim::DealtLevel dealt = sim::DealLevel(*reader, sameEntry ? loaded : reader->LoadLevel(f.level - 1));
                // The map figures come from the first deal alone, though past the list later deals
                // may draw another entry. The board's size must be read before the board is moved
                // into games.
                if (d == 0) {
                    f.map = dealt.info.Map;
                    f.tiles = dealt.board.size();
                    f.pictures = dealt.info.Difficulty;
                }
                games.push_back({std::move(dealt.board), batchEnd});
            }
            ++batchEnd;
        }
        return batch;
    };
    for (Batch batch = deal(0); batch.start < levels;) {
        // Deals do not overlap, because get() below waits for this one before the loop launches
        // another.
        std::future<Batch> nextBatch = std::async(std::launch::async, deal, batch.end);
        const int batchStart = batch.start;
        const std::vector<Game>& games = batch.games;
        struct Outcome {
            bool winWithout = false, winWith = false;
            int trayPeak = 0, boosters = 0;
        };
        std::vector<Outcome> outcomes(games.size());
        std::atomic<std::size_t> next{0};
        // Seeds depend on the batch and the place in it, not on the thread that takes the game, so
        // --threads does not alter them. With seed 1, g = 2 in the first batch gets 1000003 * 7919
        // + 2 = 7919023759. Another --deals can move a level to a different batch and so to other
        // seeds.
        const std::uint64_t batchSeed = options.seed * 1000003ULL + std::uint64_t(batchStart);
        auto work = [&] {
            // fetch_add hands each g to a single worker, so the writes to outcomes need no lock.
            for (std::size_t g; (g = next.fetch_add(1)) < games.size();) {
                std::mt19937_64 rng(batchSeed * 7919ULL + g);
                auto without = sim::PlayToEnd(games[g].board, player, {}, rng);
                // A game won without boosters counts as won with them too and is not replayed, so
                // winsWith cannot fall below winsWithout. A lost one is played again from the same
                // dealt board.
                auto with = without.won ? without
                                        : sim::PlayToEnd(games[g].board, player, sim::BoosterStock::Starting(), rng);
                outcomes[g] = {without.won, with.won, without.trayPeak, with.undos + with.helps + with.refreshes};
            }
        };
        std::vector<std::thread> pool;
        // One thread fewer than asked for, as the calling thread works too.
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
        // The workers have ended, so this thread adds up alone. trayPeakWithout and boostersUsed
        // hold sums until they are divided after the last batch.
        for (std::size_t g = 0; g < games.size(); ++g) {
            LevelFigures& f = figures[std::size_t(games[g].level)];
            ++f.games;
            f.winsWithout += outcomes[g].winWithout;
            f.winsWith += outcomes[g].winWith;
            f.trayPeakWithout += outcomes[g].trayPeak;
            f.boostersUsed += outcomes[g].boosters;
        }
        played += (long long)games.size();
        // Kept because the next line replaces batch; games refers into the old batch and must not
        // be used after that.
        const int done = batch.end;
        batch = nextBatch.get();
        const auto now = Clock::now();
        if (now - lastReport > std::chrono::seconds(1) || done == levels) {
            const double seconds = std::chrono::duration<double>(now - start).count();
            std::fprintf(stderr, "\rsimulate: level %d of %d-%d, %lld of %lld games, %.0f games/s   ", first + done - 1,
                         first, last, played, total, seconds > 0 ? double(played) / seconds : 0.0);
            lastReport = now;
        }
    }
    std::fprintf(stderr, "\n");
    for (auto& f : figures) {
        if (f.games == 0) continue;
        f.trayPeakWithout /= f.games;
        f.boostersUsed /= f.games;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::fprintf(stderr, "simulate: %lld games in %.1f s (%.0f games/s on %d threads)\n", played, seconds,
                 seconds > 0 ? double(played) / seconds : 0.0, threads);
    return figures;
}

// The result is 0 even when levels miss their targets: misses show in the text, not in the exit
// status.
int PrintReport(const std::vector<LevelFigures>& figures, const SimulateOptions& options) {
    std::printf("%6s %5s %6s %8s %10s %10s %9s %9s\n", "level", "map", "tiles", "pictures", "win", "win+boost",
                "tray peak", "boosters");
    for (const auto& f : figures)
        std::printf("%6d %5d %6d %8d %9.1f%% %9.1f%% %9.2f %9.2f\n", f.level, f.map, f.tiles, f.pictures,
                    100 * f.WinRateWithout(), 100 * f.WinRateWith(), f.trayPeakWithout, f.boostersUsed);

    std::vector<int> easyMisses, lowMisses;
    int easyChecked = 0, lowChecked = 0;
    // Both limits are held against the rate without boosters, and levels 1 to 20 face both. When
    // no simulated level lies in a range, its verdict line is left out.
    for (const auto& f : figures) {
        if (f.level <= EASY_LEVELS) {
            ++easyChecked;
            if (f.WinRateWithout() < EASY_WIN_RATE) easyMisses.push_back(f.level);
        }
        if (f.level <= CHECKED_LEVELS) {
            ++lowChecked;
            if (f.WinRateWithout() < LOWEST_WIN_RATE) lowMisses.push_back(f.level);
        }
    }
    auto list = [](const std::vector<int>& levels) {
        std::string s;
        for (int l : levels) s += (s.empty() ? "" : ", ") + std::to_string(l);
        return s;
    };
    std::printf("\n%d deals per level, no boosters unless said.\n", options.deals);
    if (easyChecked > 0)
        std::printf("levels 1-%d won at least %.0f%% of the time: %s\n", EASY_LEVELS, 100 * EASY_WIN_RATE,
                    easyMisses.empty() ? "yes" : ("no; below it: " + list(easyMisses)).c_str());
    if (lowChecked > 0)
        std::printf("levels 1-%d won at least %.0f%% of the time: %s\n", CHECKED_LEVELS, 100 * LOWEST_WIN_RATE,
                    lowMisses.empty() ? "yes" : ("no; below it: " + list(lowMisses)).c_str());
    return 0;
}

// Returns 2 for bad arguments, 1 when there are no figures or the chart cannot be drawn, and 0
// otherwise. The default folder is set before parsing so that --assets can replace it.
int RunSimulate(const std::vector<std::string>& args, const std::filesystem::path& defaultAssets) {
    SimulateOptions options;
    options.assets = defaultAssets;
    if (!ParseSimulateOptions(args, options)) return 2;
    auto figures = Simulate(options);
    if (figures.empty()) return 1;
    PrintReport(figures, options);
    // The table is already printed here, so a failed chart changes the status but loses no
    // figures.
    if (options.plot) {
        std::string error;
        if (!PlotWinRates(figures, *options.plot, options.assets, error)) {
            std::fprintf(stderr, "tessaro-levels simulate: cannot draw %s: %s\n", options.plot->string().c_str(),
                         error.c_str());
            return 1;
        }
        std::fprintf(stderr, "simulate: chart written to %s\n", options.plot->string().c_str());
    }
    return 0;
}

}  // namespace tessaro::levels_tool
