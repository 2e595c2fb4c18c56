#pragma once
// Temporary folders for tests: a fresh folder removed with everything in it at the end, and an
// assets folder the resource loader reads from while it lives.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TempFolder {
public:
    // The folder is named tessaro-<label>-XXXXXX under the system's temporary folder.
    explicit TempFolder(const std::string& label = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // File names in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path path_;
};

// A temporary folder set as the resource root for its lifetime; the previous root comes back.
class TempAssets {
public:
    explicit TempAssets(const std::string& label = "assets");
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return folder_.path(); }
    // Writes a file at a path relative to the assets folder (with its extension), making folders.
    void Write(const std::string& path, const std::string& text) const;
    void Remove(const std::string& path) const;

private:
    TempFolder folder_;
    std::filesystem::path previous_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

}  // namespace testing_support
