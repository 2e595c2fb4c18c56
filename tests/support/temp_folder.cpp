/*
 * Makes uniquely named temporary folders for tests and deletes them with their content when the
 * object goes. TempAssets builds on TempFolder: it points the engine's resource root at its own
 * folder and puts the former root back on destruction, clearing the sprite cache at both switches.
 * As it restores the root it found, nested objects must end in reverse order.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/resources/resources.h"
#include "engine/ui/sprite.h"

namespace testing_support {

TempFolder::TempFolder(const std::string& label) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("tessaro-" + label + "-XXXXXX")).string();
    // mkdtemp fills in the X characters in place, so pattern must be writable and holds the real
    // folder name afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // A test may have taken the owner's rights away to provoke a write error.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TempAssets::TempAssets(const std::string& label) : folder_(label), previous_(engine::Resources::Root()) {
    engine::Resources::SetRoot(folder_.path());
    engine::ClearSpriteCache();
}

TempAssets::~TempAssets() {
    // The root goes back first; folder_ deletes its files only after this body has ended.
    engine::Resources::SetRoot(previous_);
    engine::ClearSpriteCache();
}

void TempAssets::Write(const std::string& path, const std::string& text) const {
    auto file = root() / path;
    std::filesystem::create_directories(file.parent_path());
    WriteFile(file, text);
}

void TempAssets::Remove(const std::string& path) const { std::filesystem::remove(root() / path); }

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace testing_support
