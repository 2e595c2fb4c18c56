#pragma once
// Writing a picture as a PNG file so that a failed write is reported as one: SDL_image's own
// file writer does not check its writes, so a full disk (or /dev/full) would "succeed".
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

bool SavePngFile(SDL_Surface* picture, const std::filesystem::path& file, std::string* error);

}  // namespace engine
