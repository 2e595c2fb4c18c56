#pragma once
// A picture's size read from its file header, without decoding its pixels: knowing a sprite's
// size must not cost its decoding (the pixels are decoded when the picture is first drawn).
#include <filesystem>
#include <optional>

namespace engine {

struct PictureSize {
    int width = 0, height = 0;
};

// The size a PNG file declares in its header; nothing when the file is not a PNG.
std::optional<PictureSize> ReadPngSize(const std::filesystem::path& file);

}  // namespace engine
