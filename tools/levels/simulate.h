#pragma once
// tessaro-levels simulate: plays many random deals of each level with the real rules and a
// strong player, and reports win rates and difficulty figures per level.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessaro::levels_tool {

struct SimulateOptions {
    std::filesystem::path assets;
    int deals = 100;
    int firstLevel = 1, lastLevel = 0;  // 1-based as players see them; last 0: the whole list
    std::optional<std::filesystem::path> plot;
    int threads = 0;  // 0: one per core
    std::uint64_t seed = 1;
};

struct LevelFigures {
    int level = 0;  // 1-based
    int map = 0;
    int tiles = 0;
    int pictures = 0;
    int games = 0;
    int winsWithout = 0, winsWith = 0;
    double trayPeakWithout = 0;  // average
    double boostersUsed = 0;     // average per game, with boosters
    double WinRateWithout() const { return games ? double(winsWithout) / games : 0; }
    double WinRateWith() const { return games ? double(winsWith) / games : 0; }
};

// Parses the arguments after "simulate"; false (and a message on stderr) on a usage error.
bool ParseSimulateOptions(const std::vector<std::string>& args, SimulateOptions& options);
// Runs the simulation; progress on stderr. Empty on an error (reported on stderr).
std::vector<LevelFigures> Simulate(const SimulateOptions& options);
// The table and the verdict on stdout; returns the command's exit status.
int PrintReport(const std::vector<LevelFigures>& figures, const SimulateOptions& options);
// The win rates over the levels as a PNG chart.
bool PlotWinRates(const std::vector<LevelFigures>& figures, const std::filesystem::path& file,
                  const std::filesystem::path& assets, std::string& error);

int RunSimulate(const std::vector<std::string>& args, const std::filesystem::path& defaultAssets);

}  // namespace tessaro::levels_tool
