#pragma once
// The level checker: validates the level list and every board map it names, with one message
// per problem that names the file, the entry and what is wrong. The game itself never refuses
// data (it falls back and logs); this is the designer's tool to find the fault first.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::level_check {

struct SourceFile {
    std::string name;  // as messages show it, e.g. "Levels/MapData/12.json"
    std::string text;
};
// Looks up a text resource by its path without extension ("Levels/Level"); none if absent.
using FileSource = std::function<std::optional<SourceFile>(std::string_view resourcePath)>;

// Files under an assets folder, found the way the game's resource loader finds them.
FileSource FolderSource(std::filesystem::path assets);

enum class Severity { Error, Note };

struct Problem {
    Severity severity = Severity::Error;
    std::string file;
    std::string where;  // "entry 3", "layer 1, tile 4"; empty for the whole file
    std::string what;
    int line = 0;  // for syntax errors
    int column = 0;

    // "Levels/Level.json: error: entry 3: ..." or "Levels/Level.json:4:12: error: JSON syntax: ..."
    std::string ToString() const;
};

struct Report {
    std::vector<Problem> problems;
    int entries = 0;  // level list entries read
    int maps = 0;     // distinct maps found and checked

    int Errors() const;
    int Notes() const;
};

Report CheckLevels(const FileSource& source);

}  // namespace tessaro::level_check
