// tessaro-levels: tools for level designers.
//   tessaro-levels check [--assets DIR]   validates the level list and every map it names
//   tessaro-levels simulate --deals N ...  win rates of random deals played by a strong player
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resources.h"
#include "game/levels/level_check.h"
#include "tools/levels/simulate.h"

namespace {

constexpr const char* USAGE =
    "usage: tessaro-levels check [--assets DIR]\n"
    "       tessaro-levels simulate --deals N [--levels A-B] [--plot FILE.png] [--threads T] [--seed S]\n"
    "                               [--assets DIR]\n"
    "  check     validate Levels/Level and every board map it names under DIR\n"
    "            (default: the game's assets folder); exit status 1 when there are errors\n"
    "  simulate  play N random deals of each level (levels A to B as the game numbers them, from 1;\n"
    "            default: the whole list) with the game's rules and a strong player, without and\n"
    "            with the starting boosters; print win rate, tray peak, tiles and pictures per\n"
    "            level; --plot draws the win rates as a PNG chart; progress goes to stderr\n"
    "exit status 2 on a usage error\n";

// main fills in the default folder before parsing, so ParseOptions overwrites it only when
// --assets is given.
struct Options {
    std::filesystem::path assets;
};

// Parses the options shared by the subcommands; false (and a message) on anything unknown.
bool ParseOptions(const std::vector<std::string_view>& args, Options& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assets") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "tessaro-levels: --assets needs a folder\n");
                return false;
            }
            // The increment takes the folder along with its option, so it is not read as an option
            // itself. When --assets is repeated, the last one wins.
            options.assets = std::filesystem::path(args[++i]);
        } else {
            // The length is passed as the precision because a string_view need not end in a null
            // character.
            std::fprintf(stderr, "tessaro-levels: unknown option '%.*s'\n%s", int(args[i].size()), args[i].data(),
                         USAGE);
            return false;
        }
    }
    return true;
}

// Prints each problem and a summary line to stdout. Returns 2 when the folder is not there, 1 when
// the report has errors and 0 otherwise; notes are counted but do not change the status.
int RunCheck(const Options& options) {
    std::error_code ec;
    // With ec, a path that cannot be examined gives false instead of an exception.
    if (!std::filesystem::is_directory(options.assets, ec)) {
        std::fprintf(stderr, "tessaro-levels: '%s' is not a folder\n", options.assets.string().c_str());
        return 2;
    }
    const auto report = tessaro::level_check::CheckLevels(tessaro::level_check::FolderSource(options.assets));
    for (const auto& problem : report.problems) std::printf("%s\n", problem.ToString().c_str());
    const int errors = report.Errors();
    const int notes = report.Notes();
    std::printf("checked %d level entr%s and %d map%s in %s: %d error%s, %d note%s\n", report.entries,
                report.entries == 1 ? "y" : "ies", report.maps, report.maps == 1 ? "" : "s",
                options.assets.string().c_str(), errors, errors == 1 ? "" : "s", notes, notes == 1 ? "" : "s");
    return errors > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Past this test argv + 2 is at most argv + argc, so a command on its own gives an empty
    // argument list.
    if (argc < 2) {
        std::fprintf(stderr, "%s", USAGE);
        return 2;
    }
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::printf("%s", USAGE);
        return 0;
    }
    // simulate has options of its own, such as --deals, which ParseOptions would reject, so it
    // branches off before that call.
    if (command == "simulate")
        return tessaro::levels_tool::RunSimulate(std::vector<std::string>(argv + 2, argv + argc),
                                                 engine::Resources::DefaultRoot(argv[0]));
    // The views point into argv, which lasts as long as the program.
    std::vector<std::string_view> args(argv + 2, argv + argc);
    Options options;
    options.assets = engine::Resources::DefaultRoot(argv[0]);
    // Options are parsed before the command name is judged: "foo --bar" complains about --bar, and
    // "foo" alone reaches the last message.
    if (!ParseOptions(args, options)) return 2;
    if (command == "check") return RunCheck(options);
    std::fprintf(stderr, "tessaro-levels: unknown command '%.*s'\n%s", int(command.size()), command.data(), USAGE);
    return 2;
}
