// The shipped assets: every catalogued picture and sound decodes, the level data is complete.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Paths in this file are relative to this folder and carry no extension. The helpers and tests
// append .png, .ogg, .wav, .ttf or .json themselves.
const fs::path kAssets = TESSARO_TEST_ASSETS;

// A file that cannot be opened gives an empty string, not an error. Callers notice it later: the
// catalogue then lists no paths, and the JSON parser throws on empty text, which fails the test.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The resource paths written in backticks in the catalogue (placeholder rows excluded).
std::set<std::string> CataloguedPaths() {
    const std::string text = ReadText(kAssets / "ART.md");
    // The closing backtick must follow the path directly and the character class has no dot, so
    // `Sprites/Tiles/Face0` matches while the same name with .png does not. The iterators point
    // into both text and path_re, so both have to be named locals that outlive the loop.
    const std::regex path_re("`((?:Sprites|Audios|Fonts|Levels)/[A-Za-z0-9_/\\-]+)`");
    std::set<std::string> paths;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), path_re); it != std::sregex_iterator(); ++it)
        paths.insert((*it)[1].str());
    return paths;
}

// Returns an empty string when the picture is fine, otherwise the path with a reason. Leaving
// want_w at 0 skips the size check; a nonzero want_w compares the height as well, so pass both.
std::string PictureProblem(const std::string& path, int want_w = 0, int want_h = 0) {
    const fs::path file = kAssets / (path + ".png");
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return path + ": " + IMG_GetError();
    std::string problem;
    if (s->w <= 0 || s->h <= 0) problem = path + ": empty picture";
    if (want_w && (s->w != want_w || s->h != want_h))
        problem = path + ": " + std::to_string(s->w) + "x" + std::to_string(s->h);
    SDL_FreeSurface(s);
    return problem;
}

// Holds the mixer open for one test. Mix_LoadWAV converts sounds to the opened device's format, so
// it needs a live instance, and tests assert open() before loading. The destructor closes the
// mixer before releasing the audio subsystem under it.
class AudioDevice {
public:
    AudioDevice() {
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        open_ = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    ~AudioDevice() {
        if (open_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool open() const { return open_; }

private:
    bool open_ = false;
};

// Needs an open AudioDevice in the caller. The first extension that exists decides the result, so
// with both files present the .wav is not looked at, even if the .ogg fails to decode.
std::string SoundProblem(const std::string& path) {
    for (const char* ext : {".ogg", ".wav"}) {
        const fs::path file = kAssets / (path + ext);
        if (!fs::exists(file)) continue;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return path + ": " + Mix_GetError();
        // alen is the decoded length in bytes, so "silent" means no samples at all, not quiet
        // ones.
        std::string problem = chunk->alen == 0 ? path + ": silent" : "";
        Mix_FreeChunk(chunk);
        return problem;
    }
    return path + ": no .ogg or .wav";
}

nlohmann::json ReadJson(const std::string& path) {
    return nlohmann::json::parse(ReadText(kAssets / (path + ".json")));
}

// Accepts a number written either way in the level data: "12" and 12 both give 12. Text that does
// not start with a number makes stoi throw, which fails the test.
int Number(const nlohmann::json& v) { return v.is_string() ? std::stoi(v.get<std::string>()) : v.get<int>(); }

}  // namespace

TEST(Assets, EveryCataloguedPathLoads) {
    const auto paths = CataloguedPaths();
    // Without this floor, an unreadable or reformatted catalogue would give an empty set and the
    // loop would pass having checked nothing.
    ASSERT_GT(paths.size(), 10u) << "the catalogue lists no paths";
    AudioDevice audio;
    ASSERT_TRUE(audio.open()) << Mix_GetError();
    std::vector<std::string> problems;
    for (const auto& p : paths) {
        std::string problem;
        if (p.rfind("Sprites/", 0) == 0) {
            problem = PictureProblem(p);
        } else if (p.rfind("Audios/", 0) == 0) {
            problem = SoundProblem(p);
        } else if (p.rfind("Fonts/", 0) == 0) {
            TTF_Init();
            TTF_Font* f = TTF_OpenFont((kAssets / (p + ".ttf")).c_str(), 40);
            if (!f) problem = p + ": " + TTF_GetError();
            else TTF_CloseFont(f);
        } else if (!fs::exists(kAssets / (p + ".json"))) {
            // Level paths are only checked for existence here; the level tests below parse their
            // contents.
            problem = p + ": missing";
        }
        if (!problem.empty()) problems.push_back(problem);
    }
    // Problems are gathered first and reported together, so one run names every broken asset
    // instead of stopping at the first.
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(Assets, ThemeSetsAreComplete) {
    std::vector<std::string> problems;
    for (int theme = 0; theme < 6; ++theme) {
        for (int i = 0; i < 40; ++i) {
            auto p = PictureProblem("Sprites/Icons/" + std::to_string(theme) + "/" + std::to_string(i));
            if (!p.empty()) problems.push_back(p);
        }
        // Faces and backgrounds have a fixed size, while the icons above may have any size as long
        // as they decode.
        for (auto p : {PictureProblem("Sprites/Tiles/Face" + std::to_string(theme), 116, 116),
                       PictureProblem("Sprites/Backgrounds/Bg" + std::to_string(theme), 540, 960)})
            if (!p.empty()) problems.push_back(p);
    }
    if (auto p = PictureProblem("Sprites/Tiles/Dim", 116, 116); !p.empty()) problems.push_back(p);
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(Assets, GameSoundsLoad) {
    AudioDevice audio;
    ASSERT_TRUE(audio.open()) << Mix_GetError();
    for (const char* p : {"Audios/Effect/ss_taptile", "Audios/Effect/ss_tile_clean",
                          "Audios/Effect/eff_connect_finish", "Audios/Effect/lose"}) {
        EXPECT_EQ(SoundProblem(p), "");
    }
}

TEST(Assets, LevelListNamesBoardsOfWholeTriples) {
    const auto levels = ReadJson("Levels/Level");
    ASSERT_TRUE(levels.is_array());
    ASSERT_GE(levels.size(), 300u);
    std::set<int> maps;
    for (const auto& e : levels) {
        EXPECT_GE(Number(e.at("Difficulty")), 1);
        // The value is dropped on purpose: the call throws if MapID is missing or not a number,
        // and that is the check.
        Number(e.at("MapID"));
        maps.insert(Number(e.at("Map")));
    }
    // Maps in the folder are checked even if no level names them; the set merges those that are in
    // both. Every file name here must start with a number, or stoi throws.
    for (const auto& entry : fs::directory_iterator(kAssets / "Levels" / "MapData"))
        maps.insert(std::stoi(entry.path().stem().string()));
    EXPECT_GE(maps.size(), 60u);

    for (int m : maps) {
        const auto map = ReadJson("Levels/MapData/" + std::to_string(m));
        const auto& mp = map.at("p");
        int tiles = 0;
        // The extremes start reversed so that the first tile replaces them all. With no tiles, max
        // minus min is -2^31, which still fits a 32-bit int and passes the span checks, so the
        // tile count has to catch an empty map.
        int min_x = 1 << 30, max_x = -(1 << 30), min_y = 1 << 30, max_y = -(1 << 30);
        for (const auto& layer : map.at("l")) {
            const auto& lp = layer.at("p");
            for (const auto& t : layer.at("t")) {
                // A tile's place is the sum of its own, its layer's and the map's offset. The
                // map's offset moves all tiles alike and cancels out of the spans; the layers'
                // offsets do not.
                const int x = Number(t.at(0)) + Number(lp.at(0)) + Number(mp.at(0));
                const int y = Number(t.at(1)) + Number(lp.at(1)) + Number(mp.at(1));
                min_x = std::min(min_x, x), max_x = std::max(max_x, x);
                min_y = std::min(min_y, y), max_y = std::max(max_y, y);
                ++tiles;
            }
        }
        EXPECT_GT(tiles, 0) << "map " << m;
        // Zero is also a multiple of three, so this relies on the check above it.
        EXPECT_EQ(tiles % 3, 0) << "map " << m << " has " << tiles << " tiles";
        // 8 columns by 9 rows of cells fit above the tray
        EXPECT_LE(max_x - min_x, 700) << "map " << m;
        // Spans run between tile positions, not outer edges: nine rows are eight steps of 100
        // apart, hence 800, and eight columns give 700.
        EXPECT_LE(max_y - min_y, 800) << "map " << m;
    }
}

// The guided first level deals fixed pictures in board order; its map must put exactly three
// picture-0 tiles on layer 1, uncovered, so the pointer has visible tiles to point at.
TEST(Assets, FirstLevelBoardFitsTheTutorial) {
    // 27 entries, nine of each picture, so every picture makes whole triples. The order matters:
    // entries are dealt to tiles by the sort below.
    const std::vector<int> pictures = {2, 1, 2, 1, 0, 2, 0, 1, 0, 0, 0, 0, 2, 1, 2,
                                       2, 1, 2, 0, 2, 1, 1, 1, 1, 0, 0, 2};
    const auto levels = ReadJson("Levels/Level");
    const auto map = ReadJson("Levels/MapData/" + std::to_string(Number(levels.at(0).at("Map"))));
    struct Tile { float x, y; int layer, picture; };
    std::vector<Tile> tiles;
    size_t next = 0;
    const auto& layers = map.at("l");
    for (size_t li = 0; li < layers.size(); ++li) {
        std::vector<std::pair<int, int>> pos;
        for (const auto& t : layers[li].at("t")) pos.emplace_back(Number(t.at(0)), Number(t.at(1)));
        // Board order within a layer is x ascending, then y descending: (100,0), (0,0), (0,100)
        // becomes (0,100), (0,0), (100,0). Changing it deals different pictures to the same
        // places.
        std::stable_sort(pos.begin(), pos.end(), [](auto a, auto b) {
            return a.first != b.first ? a.first < b.first : a.second > b.second;
        });
        for (auto [x, y] : pos) {
            // Keeps the index below within the list if the map has too many tiles; the equality
            // check after the loop catches too few.
            ASSERT_LT(next, pictures.size());
            // The map's own offset is left out because only distances between tiles are used.
            tiles.push_back({1.16f * (x + Number(layers[li].at("p").at(0))),
                             1.16f * (y + Number(layers[li].at("p").at(1))), int(li), pictures[next++]});
        }
    }
    ASSERT_EQ(next, pictures.size());
    int guided = 0;
    for (const auto& t : tiles) {
        if (t.layer != 1 || t.picture != 0) continue;
        ++guided;
        for (const auto& u : tiles) {
            // A tile counts as covered when one on a higher layer is nearer than 100 on both axes
            // after the 1.16 scale. Map positions 86 apart become 99.76 and cover; 87 apart become
            // 100.92 and do not.
            if (u.layer > 1) {
                EXPECT_FALSE(std::abs(t.x - u.x) < 100 && std::abs(t.y - u.y) < 100) << "a guided tile is covered";
            }
        }
    }
    EXPECT_EQ(guided, 3);
}

// The web page stands in for the Load stage until the game draws, and a phone's launcher paints
// the manifest's colours before it: both start from the Load stage's background at its top.
TEST(Assets, TheWebPageTakesTheLoadStagesColours) {
    SDL_Surface* loaded = IMG_Load((kAssets / "Sprites/UI/LoadingBackground.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on any byte order, so the first
    // three bytes can be read directly as the colour.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgb, nullptr);
    const auto* top = static_cast<const Uint8*>(rgb->pixels);  // the top left, clear of the tiles
    // Room for '#', six digits and the terminator. Bytes 18, 52, 86 give "#123456". Letters come
    // out in lower case and the comparisons are exact, so the web files must use lower case too.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", top[0], top[1], top[2]);
    SDL_FreeSurface(rgb);

    // The web folder is looked up beside the assets folder.
    const fs::path web = kAssets.parent_path() / "web";
    const auto manifest = nlohmann::json::parse(ReadText(web / "manifest.webmanifest"));
    EXPECT_EQ(manifest.at("background_color"), colour);
    EXPECT_EQ(manifest.at("theme_color"), colour);
    const std::string page = ReadText(web / "index.html");
    EXPECT_NE(page.find("<meta name=\"theme-color\" content=\"" + std::string(colour) + "\">"), std::string::npos);
    EXPECT_NE(page.find("linear-gradient(" + std::string(colour)), std::string::npos) << "the start screen's background";
}

namespace {

// Every string under a "text" key, however deep in the layout.
void CollectTexts(const nlohmann::json& node, std::vector<std::string>& out) {
    // Only a string under "text" is taken; a "text" key holding an object or array is searched
    // like any other.
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "text" && value.is_string()) out.push_back(value.get<std::string>());
            else CollectTexts(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTexts(value, out);
    }
}

// Expects valid UTF-8, which the JSON parser ensures by rejecting anything else.
std::vector<Uint32> CodePoints(const std::string& utf8) {
    std::vector<Uint32> points;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes.
        // For é, C3 A9, it leaves 3, and the loop makes 3 * 64 + 0x29 = 0xE9.
        Uint32 point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

}  // namespace

// The shipped font is cut to the characters the game shows: every layout's text and all of
// Latin-1 must still have their glyphs.
TEST(Assets, TheUiFontHasEveryGlyphTheTextsUse) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont((kAssets / "Fonts" / "Comfortaa-Bold.ttf").c_str(), 40);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    std::set<Uint32> wanted;
    // These two ranges leave out the control characters, 0x7F to 0x9F among them, which need no
    // glyph.
    for (Uint32 c = 0x20; c < 0x7F; ++c) wanted.insert(c);
    for (Uint32 c = 0xA0; c < 0x100; ++c) wanted.insert(c);
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Layouts")) {
        if (entry.path().extension() != ".json") continue;
        std::vector<std::string> texts;
        CollectTexts(nlohmann::json::parse(ReadText(entry.path())), texts);
        // Newlines are skipped because they break a line rather than draw anything.
        for (const auto& text : texts)
            for (Uint32 c : CodePoints(text))
                if (c != '\n') wanted.insert(c);
    }
    for (Uint32 c : wanted)
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "no glyph for U+" << std::hex << c;
    TTF_CloseFont(font);
}
