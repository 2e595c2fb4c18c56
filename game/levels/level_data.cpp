/*
 * Turns the text of the level list and the board maps into checked structures, gathering defects
 * as DataProblem records for the caller to log or show. Text passes through ParseJson first; the
 * resulting JSON then goes to ReadLevelEntry, one list entry at a time, or to ReadBoardMap for a
 * whole map. Both take their numbers through ReadInteger and quote bad values with Show. Problems
 * are only ever appended to the caller's list, and the readers carry on after a defect where they
 * can, so one pass reports as much as possible.
 */
#include "game/levels/level_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "engine/core/nesting.h"

namespace tessaro::level_data {
namespace {

using nlohmann::json;

// Indexes are shown as they are, from 0, so "tile 4" is the fifth in its array.
std::string Numbered(std::string_view what, std::size_t index) {
    return std::string(what) + " " + std::to_string(index);
}

// An empty outer place adds no comma; "layer 1" and "tile 4" give "layer 1, tile 4".
std::string Join(std::string_view where, std::string_view inner) {
    if (where.empty()) return std::string(inner);
    return std::string(where) + ", " + std::string(inner);
}

// nlohmann reports a byte offset; designers want a line and a column.
void LineAndColumn(std::string_view text, std::size_t byte, int& line, int& column) {
    line = 1;
    column = 1;
    std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// The library's explanation without its "[json.exception...] parse error at ...:" prefix.
std::string SyntaxExplanation(const json::parse_error& e) {
    std::string msg = e.what();
    // The search for ": " starts at "column " so that it finds the colon closing the position;
    // without a column in the message it starts at the beginning.
    auto at = msg.find("column ");
    auto colon = msg.find(": ", at == std::string::npos ? 0 : at);
    if (colon != std::string::npos) return msg.substr(colon + 2);
    return msg;
}

// The first three numbers of a coordinate array.
std::optional<Vector3Int> ReadTriple(const json& value, const std::string& where, std::string_view name,
                                     DataProblems& problems) {
    if (!value.is_array()) {
        problems.push_back({where, std::string(name) + " is " + Show(value) + ", not an array [x, y, z]"});
        return std::nullopt;
    }
    // Numbers after the third are ignored: [100, -200, 0, 7] reads as (100, -200, 0).
    if (value.size() < 3) {
        problems.push_back({where, std::string(name) + " " + Show(value) + " has " + std::to_string(value.size()) +
                                       " number" + (value.size() == 1 ? "" : "s") + ", needs 3 (x, y, z)"});
        return std::nullopt;
    }
    std::int32_t xyz[3] = {};
    bool ok = true;
    // All three numbers are checked before giving up, so two bad ones give two messages. The limit
    // also keeps sums in range: map offset, layer offset and position together reach at most
    // 300000 either way.
    for (int i = 0; i < 3; ++i) {
        auto n = ReadInteger(value[i]);
        if (!n) {
            problems.push_back({where, std::string(name) + " " + Show(value) + ": " + Show(value[i]) +
                                           " is not a decimal integer"});
            ok = false;
        } else if (*n < -MAX_COORDINATE || *n > MAX_COORDINATE) {
            problems.push_back({where, std::string(name) + " " + Show(value) + ": " + std::to_string(*n) +
                                           " is too far out to place on a board (at most " +
                                           std::to_string(MAX_COORDINATE) + " either way)"});
            ok = false;
        } else {
            xyz[i] = *n;
        }
    }
    if (!ok) return std::nullopt;
    return Vector3Int{xyz[0], xyz[1], xyz[2]};
}

// A key in quotes, as the messages show it.
std::string Quoted(std::string_view key) {
    std::string out = "\"";
    out += key;
    out += '"';
    return out;
}

// The pointer leads into the given object and lasts only as long as that object does.
const json* Member(const json& object, std::string_view key, const std::string& where, DataProblems& problems) {
    auto it = object.find(key);
    if (it == object.end()) {
        problems.push_back({where, Quoted(key) + " is missing"});
        return nullptr;
    }
    return &*it;
}

// Every tile on the board costs work in every frame (a 30,000-tile map took 15 s a frame).
void CheckBoardFitsTheScreen(const std::vector<LayerInfo>& layers, DataProblems& problems) {
    const int tiles = CountTiles(layers);
    // The limit itself is allowed: 600 tiles pass, 601 are reported.
    if (tiles > MAX_BOARD_TILES)
        problems.push_back({"", "the map holds " + std::to_string(tiles) + " tiles; the screen lays out at most " +
                                    std::to_string(MAX_BOARD_TILES)});
}

}  // namespace

std::string MapResource(std::int32_t map) { return std::string(MAP_FOLDER) + std::to_string(map); }

std::optional<json> ParseJson(std::string_view text, DataProblems& problems) {
    // Checked on the raw text before any tree is built, since dumping a deeply nested value, as
    // Show does, recurses once for each level.
    if (auto deep = engine::JsonNestingProblem(text)) {
        problems.push_back(DataProblem{"", "the JSON is " + *deep});
        return std::nullopt;
    }
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // Built without a position first; the next call fills in line and column, which stay 0 for
        // the other problems and so mark them as having none.
        DataProblem p{"", "JSON syntax: " + SyntaxExplanation(e)};
        LineAndColumn(text, e.byte, p.line, p.column);
        problems.push_back(std::move(p));
    } catch (const json::exception&) {
        // A number too large for any numeric type (e.g. 1e999) is the only other parse failure.
        problems.push_back(DataProblem{"", "JSON syntax: a number is out of range"});
    }
    return std::nullopt;
}

std::optional<std::int32_t> ReadInteger(const json& value) {
    if (value.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so these are read as 64-bit
        // unsigned; a signed read could turn a huge value negative and let it pass the range test.
        // 5000000000 is refused here.
        if (value.is_number_unsigned()) {
            auto u = value.get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
            return std::int32_t(u);
        }
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return std::int32_t(v);
    }
    // Anything else is refused, including true, null and a number written with a fraction such as
    // 3.0.
    if (!value.is_string()) return std::nullopt;
    // Surrounding blanks and a leading sign are accepted, as the usual integer parsers do.
    const auto& s = value.get_ref<const std::string&>();
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    // std::from_chars takes a minus sign but not a plus, so the plus is skipped by hand.
    if (b < e && s[b] == '+') ++b;
    // Catches an empty string, one of blanks only and a lone plus sign.
    if (b == e) return std::nullopt;
    std::int32_t out = 0;
    auto [ptr, ec] = std::from_chars(s.data() + b, s.data() + e, out);
    // The whole string must be used up: "12a" stops after 12 and is refused, and "99999999999"
    // fails as out of range.
    if (ec != std::errc() || ptr != s.data() + e) return std::nullopt;
    return out;
}

std::string Show(const json& value) {
    std::string text = value.dump();
    // Keeps the result within 40 bytes: 37 of the text and three dots.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

std::optional<LevelEntry> ReadLevelEntry(const json& entry, std::string_view where, DataProblems& problems) {
    std::string w(where);
    if (!entry.is_object()) {
        problems.push_back({w, "is " + Show(entry) + ", not an object with \"Map\", \"Difficulty\" and \"MapID\""});
        return std::nullopt;
    }
    LevelEntry out;
    bool ok = true;
    // A failure is noted in ok and does not end the reading, so an entry with no "Map" and a bad
    // "Difficulty" gets both messages.
    auto read = [&](std::string_view key, std::int32_t& field) {
        const json* v = Member(entry, key, w, problems);
        if (!v) {
            ok = false;
            return;
        }
        auto n = ReadInteger(*v);
        if (!n) {
            problems.push_back({w, Quoted(key) + " is " + Show(*v) +
                                       ", not a decimal integer (a JSON integer or a string holding one)"});
            ok = false;
            return;
        }
        field = *n;
    };
    read("Map", out.Map);
    read("Difficulty", out.Difficulty);
    // No rule reads the identifier: an entry without one plays as well.
    if (entry.contains("MapID")) read("MapID", out.MapID);
    // A "MapID" that is present but unreadable refuses the entry too; one left out stays 0.
    if (!ok) return std::nullopt;
    return out;
}

std::optional<std::vector<LayerInfo>> ReadBoardMap(const json& map, DataProblems& problems) {
    if (!map.is_object()) {
        problems.push_back({"", "the map is " + Show(map) + ", not an object with \"p\" and \"l\""});
        return std::nullopt;
    }
    // The caller's list may already hold problems, so success means that it has not grown, not
    // that it is empty.
    std::size_t before = problems.size();
    // Stays (0, 0, 0) if "p" is bad; the layers are still read for their own defects, and the map
    // is refused at the end.
    Vector3Int offset;
    if (const json* p = Member(map, "p", "", problems))
        if (auto t = ReadTriple(*p, "", "map offset \"p\"", problems)) offset = *t;
    std::vector<LayerInfo> layers;
    if (const json* l = Member(map, "l", "", problems)) {
        if (!l->is_array()) {
            problems.push_back({"", "\"l\" is " + Show(*l) + ", not an array of layers"});
        } else {
            for (std::size_t i = 0; i < l->size(); ++i) {
                const json& layer = (*l)[i];
                std::string where = Numbered("layer", i);
                LayerInfo info;
                // The id is the layer's index in the file, the same number the messages show.
                info.LayerId = std::int32_t(i);
                if (!layer.is_object()) {
                    problems.push_back({where, "is " + Show(layer) + ", not an object with \"p\" and \"t\""});
                    continue;
                }
                if (const json* p = Member(layer, "p", where, problems))
                    if (auto t = ReadTriple(*p, where, "layer offset \"p\"", problems))
                        info.LayerPosition = *t + offset;
                if (const json* t = Member(layer, "t", where, problems)) {
                    if (!t->is_array()) {
                        problems.push_back({where, "\"t\" is " + Show(*t) + ", not an array of tiles"});
                    } else {
                        for (std::size_t k = 0; k < t->size(); ++k)
                            if (auto pos = ReadTriple((*t)[k], Join(where, Numbered("tile", k)), "position", problems))
                                info.TilePosition.push_back(*pos);
                    }
                }
                // Sorted only after reading, so messages number tiles as the file lists them.
                // Positions stay relative to the layer: a map offset of (-50, 0, 0) and a layer
                // offset of (100, 100, 0) give LayerPosition (50, 100, 0) and leave the tiles
                // unchanged.
                SortBoardOrder(info.TilePosition);
                layers.push_back(std::move(info));
            }
        }
    }
    // Comes before the size check because unreadable tiles are absent from the layers and would
    // make the count too low.
    if (problems.size() != before) return std::nullopt;
    CheckBoardFitsTheScreen(layers, problems);
    if (problems.size() != before) return std::nullopt;
    return layers;
}

void SortBoardOrder(std::vector<Vector3Int>& positions) {
    // For example (0, -100), (100, 0), (0, 0) becomes (0, 0), (0, -100), (100, 0). z is not
    // compared, so positions differing only in z count as equal, and the stable sort keeps them in
    // file order.
    std::stable_sort(positions.begin(), positions.end(), [](const Vector3Int& a, const Vector3Int& b) {
        if (a.x != b.x) return a.x < b.x;
        return a.y > b.y;
    });
}

int CountTiles(const std::vector<LayerInfo>& layers) {
    int n = 0;
    // Counts positions, so two tiles at the same place count as two.
    for (const auto& l : layers) n += int(l.TilePosition.size());
    return n;
}

std::string Describe(const DataProblem& problem) {
    if (problem.where.empty()) return problem.what;
    return problem.where + ": " + problem.what;
}

}  // namespace tessaro::level_data
