#include "engine/resources/picture_check.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include "engine/resources/picture_header.h"

namespace engine {
namespace {

// A complete PNG ends with its IEND chunk: length 0, the type, and the type's CRC.
constexpr std::array<char, 12> kEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', char(0xAE), 0x42, 0x60, char(0x82)};
// Some writers leave a few bytes after it; more than this is not a picture's tail.
constexpr std::streamoff kTailSearched = 4096;

bool EndsComplete(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    const std::streamoff tail = std::min(size, kTailSearched);
    std::string bytes(std::size_t(tail), '\0');
    in.seekg(size - tail);
    if (!in.read(bytes.data(), tail)) return false;
    return std::string_view(bytes).find(std::string_view(kEnd.data(), kEnd.size())) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> PictureRefusal(const std::filesystem::path& file) {
    auto size = ReadPngSize(file);
    if (!size) return "not a PNG picture";
    if (size->width > MAX_PICTURE_SIDE || size->height > MAX_PICTURE_SIDE)
        return "it declares " + std::to_string(size->width) + " x " + std::to_string(size->height) +
               " pixels, more than the " + std::to_string(MAX_PICTURE_SIDE) + " a side any picture of the game has";
    if (!EndsComplete(file)) return "the file is cut short (no end chunk)";
    return std::nullopt;
}

}  // namespace engine
