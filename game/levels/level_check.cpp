/*
 * Walks the level list once, entry by entry, and collects the defects it meets in one report
 * instead of stopping at the first bad entry. Each entry leads to its board map through a cache,
 * so a map named by several entries is read and reported once. Problems of an entry carry the
 * list's file name, problems of a map's content the map's own. Texts come in through a FileSource
 * function, so the same checks run on a folder or on texts held elsewhere.
 */
#include "game/levels/level_check.h"

#include <fstream>
#include <map>
#include <sstream>

#include "game/levels/board_trim.h"
#include "game/levels/first_level.h"
#include "game/levels/hidden_stacks.h"
#include "game/levels/level_data.h"

namespace tessaro::level_check {
namespace {

using level_data::DataProblems;

// The deal clamps to its own PICTURE_COUNT, so the two numbers must agree. A higher value still
// plays, which is why it earns a note and not an error.
constexpr int MAX_DIFFICULTY = 40;
// LevelController refuses maps below the same floor through a constant of its own; change both
// together or the checker and the game will disagree.
constexpr int MIN_PLAYABLE_TILES = 3;

// Only exactly 1 takes the singular, so an empty map reads "0 tiles".
std::string Plural(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Three states: no file (exists is false), a file that could not be read (exists is true, layers
// is empty, its problems already in the report), and a readable map (both set).
struct MapResult {
    bool exists = false;
    std::optional<std::vector<LayerInfo>> layers;
};

// Good for a single Run, which moves the collected report out of the object.
class Checker {
public:
    explicit Checker(const FileSource& source) : source_(source) {}

    Report Run() {
        auto list = source_(level_data::LEVEL_LIST);
        if (!list) {
            Add(Severity::Error, std::string(level_data::LEVEL_LIST), "",
                "the level list is missing (no " + std::string(level_data::LEVEL_LIST) + ".json)");
            // report_ is a member, so a plain return would copy it.
            return std::move(report_);
        }
        // From here on messages use list->name, the name of the file actually found, extension
        // included.
        DataProblems problems;
        auto parsed = level_data::ParseJson(list->text, problems);
        if (!parsed) {
            AddAll(list->name, problems);
            return std::move(report_);
        }
        if (!parsed->is_array()) {
            Add(Severity::Error, list->name, "", "the level list is " + level_data::Show(*parsed) +
                                                     ", not an array of entries");
            return std::move(report_);
        }
        if (parsed->empty()) Add(Severity::Error, list->name, "", "the level list has no entries");
        for (std::size_t i = 0; i < parsed->size(); ++i) CheckEntry(list->name, (*parsed)[i], i);
        // maps_ also remembers numbers whose file was not found; adding the flag as 0 or 1 leaves
        // those out of the count.
        for (const auto& [number, map] : maps_) report_.maps += map.exists;
        return std::move(report_);
    }

private:
    void Add(Severity severity, std::string file, std::string where, std::string what, int line = 0,
             int column = 0) {
        report_.problems.push_back({severity, std::move(file), std::move(where), std::move(what), line, column});
    }
    void AddAll(const std::string& file, const DataProblems& problems) {
        for (const auto& p : problems) Add(Severity::Error, file, p.where, p.what, p.line, p.column);
    }

    void CheckEntry(const std::string& file, const nlohmann::json& value, std::size_t index) {
        // Counted before reading, so an entry that turns out to be unreadable counts too.
        ++report_.entries;
        const std::string where = "entry " + std::to_string(index);
        DataProblems problems;
        auto entry = level_data::ReadLevelEntry(value, where, problems);
        AddAll(file, problems);
        if (!entry) return;
        if (entry->Difficulty < 1)
            Add(Severity::Error, file, where,
                "\"Difficulty\" is " + std::to_string(entry->Difficulty) + "; it must be 1 or more");
        else if (entry->Difficulty > MAX_DIFFICULTY)
            Add(Severity::Note, file, where,
                "\"Difficulty\" is " + std::to_string(entry->Difficulty) + "; the game deals at most " +
                    std::to_string(MAX_DIFFICULTY) + " pictures");
        // The map is checked even after a bad difficulty, so one run shows both problems. A
        // missing map is reported here, once for each entry that names it.
        const MapResult& map = CheckMap(entry->Map);
        if (!map.exists) {
            Add(Severity::Error, file, where,
                "map " + std::to_string(entry->Map) + " does not exist (no " + level_data::MapResource(entry->Map) +
                    ".json)");
            return;
        }
        // Only the list's first entry has to meet the first-level rule, and a map that failed to
        // read has no layers to test.
        if (index == 0 && map.layers) {
            if (auto problem = FirstLevelProblem(*map.layers))
                Add(Severity::Error, file, where, "map " + std::to_string(entry->Map) + ": " + *problem);
        }
    }

    // The result goes into the cache before the file is looked up, so a missing map is remembered
    // as well and not looked up again. If entries 3 and 7 both name map 12, its file is read once.
    // The returned reference stays valid because std::map does not move its elements when others
    // are added.
    const MapResult& CheckMap(std::int32_t number) {
        if (auto it = maps_.find(number); it != maps_.end()) return it->second;
        MapResult& result = maps_[number];
        auto file = source_(level_data::MapResource(number));
        if (!file) return result;
        result.exists = true;
        DataProblems problems;
        if (auto parsed = level_data::ParseJson(file->text, problems))
            result.layers = level_data::ReadBoardMap(*parsed, problems);
        AddAll(file->name, problems);
        if (result.layers) CheckShape(file->name, *result.layers);
        return result;
    }

    void CheckHiddenStacks(const std::string& file, const std::vector<LayerInfo>& layers) {
        for (const HiddenStack& stack : FindHiddenStacks(layers))
            Add(Severity::Note, file, "layer " + std::to_string(stack.layer),
                "a group of " + Plural(stack.tiles, "tile", "tiles") + " from (" + std::to_string(stack.first.x) +
                    ", " + std::to_string(stack.first.y) + ") rests exactly on layer " +
                    std::to_string(stack.layer - 1) + ": each stack of two looks like one tile");
    }

    void CheckShape(const std::string& file, const std::vector<LayerInfo>& layers) {
        // Runs first because the returns below would skip it for boards that are too small or
        // already a multiple of three.
        CheckHiddenStacks(file, layers);
        const int total = level_data::CountTiles(layers);
        if (total < MIN_PLAYABLE_TILES) {
            Add(Severity::Error, file, "",
                "the map holds " + Plural(total, "tile", "tiles") + "; a board needs at least " +
                    std::to_string(MIN_PLAYABLE_TILES));
            return;
        }
        const int surplus = total % 3;
        if (surplus == 0) return;
        Add(Severity::Error, file, "",
            "the map holds " + std::to_string(total) + " tiles, not a multiple of three; the game drops " +
                std::to_string(surplus) + " from the bottom layer");
        // A second error on top of the wrong total: the surplus comes off the bottom layer alone,
        // so that layer has to be large enough whatever the layers above hold.
        const int need = TrimNeedFor(total);
        const int bottom = layers.empty() ? 0 : int(layers.front().TilePosition.size());
        if (bottom < need)
            Add(Severity::Error, file, "layer 0",
                "holds " + Plural(bottom, "tile", "tiles") + "; dropping " + std::to_string(surplus) +
                    " needs at least " + std::to_string(need) + " there");
    }

    // Held by reference, so the source must outlive the checker. CheckLevels meets this by
    // building and running the checker in one expression.
    const FileSource& source_;
    Report report_;
    std::map<std::int32_t, MapResult> maps_;
};

}  // namespace

// The returned function owns its copy of the folder path and can outlive the caller's.
FileSource FolderSource(std::filesystem::path assets) {
    return [assets = std::move(assets)](std::string_view path) -> std::optional<SourceFile> {
        // The same extensions, in the same order, as the game's text resources.
        for (std::string_view ext : {".json", ".txt", ".xml", ""}) {
            // The name leaves out the assets folder but keeps the extension, so messages read the
            // same wherever the folder lies.
            const std::string name = std::string(path) + std::string(ext);
            std::error_code ec;
            const auto file = assets / name;
            // The overload with an error code does not throw; a path that cannot be examined
            // counts as absent and the next extension is tried.
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            return SourceFile{name, text.str()};
        }
        return std::nullopt;
    };
}

std::string Problem::ToString() const {
    std::string out = file;
    // Lines count from 1, so 0 marks a problem without a position, and then the column is left out
    // too.
    if (line > 0) {
        out += ':';
        out += std::to_string(line);
        out += ':';
        out += std::to_string(column);
    }
    out += severity == Severity::Error ? ": error: " : ": note: ";
    if (!where.empty()) out += where + ": ";
    out += what;
    return out;
}

int Report::Errors() const {
    int n = 0;
    for (const auto& p : problems) n += p.severity == Severity::Error;
    return n;
}

// Whatever is not an error counts as a note; a third severity would land here as well.
int Report::Notes() const { return int(problems.size()) - Errors(); }

Report CheckLevels(const FileSource& source) { return Checker(source).Run(); }

}  // namespace tessaro::level_check
