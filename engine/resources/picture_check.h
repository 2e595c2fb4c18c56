#pragma once
// Whether a picture file may be handed to the decoder at all. A header declaring a size beyond
// any the game draws (30000 x 30000 costs 3.5 GB before a pixel is seen) or a file cut short
// (the decoder may loop on some, printing CRC warnings for ever) is refused first, from its
// bytes alone; what takes its place is drawn as a plain rectangle.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The largest side of any picture the game uses, in pixels.
inline constexpr int MAX_PICTURE_SIDE = 4096;

// Why the file must not be decoded; nothing when it may be.
std::optional<std::string> PictureRefusal(const std::filesystem::path& file);

}  // namespace engine
