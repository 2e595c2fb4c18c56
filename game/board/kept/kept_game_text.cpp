/*
 * Turns a kept game into JSON text and back. Reading goes in stages, each of which can end it with
 * a message in the caller's problem string: the nesting limit, the parse, the form number, then
 * the members in a fixed order. A game that is half filled when a member fails is dropped. Whole
 * numbers must fit 32 bits, but indices are not compared with the tile list.
 */
#include "game/board/kept/kept_game_text.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/nesting.h"

namespace tessaro {
namespace {

using nlohmann::json;

// Indexed by the numeric value of KeptGame::Status in both directions, so reordering either one
// changes what stored text means.
constexpr const char* STATUS_NAMES[] = {"playing", "won", "lost"};

// Too deep is refused before anything is built from the text.
std::optional<json> ParseBounded(std::string_view text, std::string& problem) {
    if (auto deep = engine::JsonNestingProblem(text, KEPT_GAME_MAX_DEPTH)) {
        problem = *deep;
        return std::nullopt;
    }
    // parse_error derives from json::exception, so it is caught first; the other way round,
    // malformed text would be reported as a number out of range.
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        problem = "not JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const json::exception&) {
        problem = "a number is out of range";
    }
    return std::nullopt;
}

std::optional<std::int32_t> Int32(const json& v) {
    // The parser stores non-negative integers as unsigned. They are compared as such, because a
    // value above the int64 range would wrap in the signed read below. 2147483647 passes,
    // 2147483648 gives none.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return std::int32_t(u);
    }
    // A number written as 3.0 is stored as a float and is refused here.
    if (!v.is_number_integer()) return std::nullopt;
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return std::int32_t(i);
}

// Reads the members one by one; the first that is missing or of the wrong kind ends the read.
class Reader {
public:
    Reader(const json& game, std::string& problem) : game_(game), problem_(problem) {}

    bool Int(const char* key, std::int32_t& out) {
        const json* v = Member(key);
        if (!v) return false;
        if (auto i = Int32(*v)) {
            out = *i;
            return true;
        }
        return Fail(std::string("\"") + key + "\" is not a whole number");
    }
    bool Bool(const char* key, bool& out) {
        const json* v = Member(key);
        if (!v) return false;
        if (!v->is_boolean()) return Fail(std::string("\"") + key + "\" is not true or false");
        out = v->get<bool>();
        return true;
    }
    bool Status(KeptGame::Status& out) {
        const json* v = Member("status");
        if (!v) return false;
        // A value that is not a string equals none of the names and ends at the message.
        for (int s = 0; s < 3; ++s)
            if (*v == STATUS_NAMES[s]) {
                out = KeptGame::Status(s);
                return true;
            }
        return Fail("\"status\" is none of playing, won, lost");
    }
    bool Indices(const char* key, std::vector<int>& out) {
        const json* v = Member(key);
        if (!v) return false;
        if (!v->is_array()) return Fail(std::string("\"") + key + "\" is not a list");
        for (const json& e : *v) {
            auto i = Int32(e);
            if (!i) return Fail(std::string("\"") + key + "\" holds something that is not a whole number");
            out.push_back(*i);
        }
        return true;
    }
    bool Tiles(std::vector<KeptTile>& out) {
        const json* v = Member("tiles");
        if (!v) return false;
        if (!v->is_array()) return Fail("\"tiles\" is not a list");
        for (std::size_t n = 0; n < v->size(); ++n) {
            const json& t = (*v)[n];
            std::int32_t f[5] = {};
            // The size is tested before any element is read, and the first bad element stops the
            // loop, so f is used only when all five fit.
            bool ok = t.is_array() && t.size() == 5;
            for (std::size_t k = 0; ok && k < 5; ++k) {
                auto i = Int32(t[k]);
                ok = i.has_value();
                if (ok) f[k] = *i;
            }
            if (!ok) return Fail("tile " + std::to_string(n) + " is not [layer, x, y, z, picture]");
            // [2,350,100,0,17] becomes layer 2, place (350,100,0), picture 17.
            out.push_back({f[0], {f[1], f[2], f[3]}, f[4]});
        }
        return true;
    }

private:
    // The pointer leads into the parsed document and is good only while that lives.
    const json* Member(const char* key) {
        auto it = game_.find(key);
        if (it == game_.end()) {
            Fail(std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        return &*it;
    }
    bool Fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    const json& game_;
    std::string& problem_;
};

}  // namespace

std::string WriteKeptGame(const KeptGame& game) {
    // Made an array explicitly, so a game without tiles is written as [] and not as null, which
    // Tiles would refuse.
    json tiles = json::array();
    for (const KeptTile& t : game.tiles) tiles.push_back({t.layer, t.at.x, t.at.y, t.at.z, t.picture});
    // ordered_json keeps the members in the order listed, where plain json would sort them by
    // name.
    nlohmann::ordered_json out = {{"form", KeptGame::FORM},
                {"level", game.level},
                {"map", game.map},
                {"status", STATUS_NAMES[int(game.status)]},
                {"revives", game.revives},
                {"tutorial", game.tutorial},
                {"boosters", game.boosters},
                {"tiles", std::move(tiles)},
                {"tray", game.tray},
                {"picks", game.picks},
                {"cleared", game.cleared}};
    return out.dump();
}

std::optional<KeptGame> ReadKeptGame(std::string_view text, std::string& problem) {
    auto parsed = ParseBounded(text, problem);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    Reader read(*parsed, problem);
    std::int32_t form = 0;
    // Checked before the other members, so that text of another form is reported as that and not
    // as a missing member.
    if (!read.Int("form", form)) return std::nullopt;
    if (form != KeptGame::FORM) {
        problem = "form " + std::to_string(form) + " is not known (this build reads form " +
                  std::to_string(KeptGame::FORM) + ")";
        return std::nullopt;
    }
    KeptGame game;
    // The chain stops at the first failure, so no later one overwrites its message.
    if (!read.Int("level", game.level) || !read.Int("map", game.map) || !read.Status(game.status) ||
        !read.Int("revives", game.revives) || !read.Bool("tutorial", game.tutorial) ||
        !read.Bool("boosters", game.boosters) || !read.Tiles(game.tiles) || !read.Indices("tray", game.tray) ||
        !read.Indices("picks", game.picks) || !read.Indices("cleared", game.cleared))
        return std::nullopt;
    return game;
}

}  // namespace tessaro
