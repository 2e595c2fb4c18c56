/*
 * Turns the command line into an Options value, or into one sentence saying why it cannot.
 * ParseOptions walks the arguments once, left to right; an option with a value fetches it through
 * a local helper that moves the index on, and stores it only after its checks pass. The first bad
 * argument ends the parse, so the caller never gets a half-filled Options. An option given twice
 * keeps its last value.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/number_text.h"

namespace tessaro {
namespace {

// For integers the number must use up the whole text: "12" passes, "12px" stops at the p and
// fails, and a value too large for T fails too. The failed "12px" has already put 12 into out, so
// callers may read out only after true.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        std::optional<T> value;
        if constexpr (std::is_same_v<T, float>)
            value = engine::ParseFloatText(text);
        else
            value = engine::ParseDoubleText(text);
        if (value) out = *value;
        return value.has_value();
    } else {
        if (text.empty()) return false;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

// Keeps empty pieces, so n separators give n + 1 parts: "1080x" gives "1080" and "", and an empty
// text gives one empty part. The parts are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Running one step past the last character pushes the final piece, which has no separator
    // after it.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == sep) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// Must name each option whose branch calls value() in ParseOptions; one left out would swallow a
// following option as its value.
bool TakesValue(std::string_view option) {
    for (std::string_view known : {"--data-dir", "--assets", "--settings", "--screenshot", "--demo", "--seed",
                                   "--seconds", "--screen", "--safe-area"})
        if (option == known) return true;
    return false;
}

}  // namespace

// Defaults, limits and the exit status are plain text here, not read from the code that applies
// them, so a change there needs the same change here.
std::string Usage() {
    return R"(usage: tessaro [options]

  --help                 show this text
  --headless             run without a window on the virtual clock (1/60 s a frame)
  --seconds S            headless: run S seconds of game time, then exit (default 1);
                         in a window: close after S seconds of real time
  --screenshot FILE      write the last frame as PNG
  --driver               read automation commands on standard input, one a line; headless
                         on the virtual clock, in a window in real time
  --screen WxH           headless: screen size in pixels (default 1080x1920);
                         in a window: window size (default 540x960)
  --safe-area X,Y,W,H    the screen's safe area in pixels, origin bottom-left (default: all of it)
  --data-dir DIR         the player's data folder (default: $TESSARO_DATA_DIR, else the
                         platform's preference folder); one running copy at a time: a
                         second one on the same folder says so and exits with status 3
  --assets DIR           the resource folders (default: the assets beside the program)
  --settings FILE        a settings file overriding the shipped defaults
  --seed N               seed the random numbers, for a repeatable run
  --demo NAME            open a demonstration stage instead of the game: pager (swipeable
                         pages of scrolling lists)
)";
}

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string* error) {
    Options o;
    // Returns the empty result itself, so a check can report and leave in one statement; a null
    // error only drops the reason.
    auto fail = [&](std::string why) -> std::optional<Options> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves i onto the value, and the loop's own ++i then steps past it. Call it once per
        // option: a second call would take the next argument as well.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        // "--data-dir --headless" forgot the folder; it never names one called --headless.
        if (TakesValue(arg) && i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) == 0)
            return fail(std::string(arg) + " needs a value before the next option " + argv[i + 1]);
        // Parsing goes on after --help, so a bad argument later in the line still fails instead of
        // showing the text.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--driver") {
            o.driver = true;
        } else if (arg == "--data-dir" || arg == "--assets" || arg == "--settings" || arg == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return fail(std::string(arg) + " needs a path");
            std::filesystem::path p(*v);
            if (arg == "--data-dir") o.dataDir = p;
            if (arg == "--assets") o.assets = p;
            if (arg == "--settings") o.settings = p;
            if (arg == "--screenshot") o.screenshot = p;
        } else if (arg == "--demo") {
            auto v = value();
            if (!v || *v != "pager") return fail("--demo needs the name of a demonstration: pager");
            o.demo = std::string(*v);
        } else if (arg == "--seed") {
            auto v = value();
            std::uint64_t seed = 0;
            // The unsigned type does the range check: from_chars accepts no minus sign for it, so
            // "-1" fails.
            if (!v || !ParseNumber(*v, seed)) return fail("--seed needs a whole number >= 0");
            o.seed = seed;
        } else if (arg == "--seconds") {
            auto v = value();
            double s = 0;
            // NaN compares false with both limits and would pass them, hence the isfinite test.
            // Both ends are allowed: 0 and 86400.
            if (!v || !ParseNumber(*v, s) || !std::isfinite(s) || s < 0 || s > 24 * 3600)
                return fail("--seconds needs a number of seconds between 0 and 86400");
            o.seconds = s;
        } else if (arg == "--screen") {
            auto v = value();
            auto parts = v ? Split(*v, 'x') : std::vector<std::string_view>{};
            int w = 0, h = 0;
            // The part count is tested first, so a missing value, which gives an empty list, never
            // reaches parts[0]. "1080x1920" gives w 1080 and h 1920; "1080x1920x2" has three parts
            // and is refused.
            if (parts.size() != 2 || !ParseNumber(parts[0], w) || !ParseNumber(parts[1], h) || w < 16 || h < 16 ||
                w > 8192 || h > 8192)
                return fail("--screen needs WIDTHxHEIGHT in pixels, each between 16 and 8192 (e.g. 1080x1920)");
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (arg == "--safe-area") {
            auto v = value();
            auto parts = v ? Split(*v, ',') : std::vector<std::string_view>{};
            float n[4] = {};
            bool ok = parts.size() == 4;
            // Testing ok before each round keeps parts[k] in range when there are not four parts,
            // and stops at the first bad number.
            for (int k = 0; ok && k < 4; ++k) ok = ParseNumber(parts[k], n[k]) && std::isfinite(n[k]);
            // Only the rectangle itself is judged here; main compares it with the screen size for
            // a headless run, once width and height are settled.
            if (!ok || n[0] < 0 || n[1] < 0 || n[2] <= 0 || n[3] <= 0)
                return fail("--safe-area needs X,Y,W,H in pixels (origin bottom-left, W and H above 0)");
            o.safeArea = engine::Rect{n[0], n[1], n[2], n[3]};
        } else {
            return fail("unknown option '" + std::string(arg) + "' (see --help)");
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (o.driver && o.seconds) return fail("--seconds and --driver do not go together (the driver's 'advance' runs time)");
    return o;
}

}  // namespace tessaro
