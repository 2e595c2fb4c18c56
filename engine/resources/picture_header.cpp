#include "engine/resources/picture_header.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

std::uint32_t BigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

std::optional<PictureSize> ReadPngSize(const std::filesystem::path& file) {
    // The signature, then the IHDR chunk first: length 13, "IHDR", width, height (big-endian).
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (std::memcmp(head.data(), kSignature, sizeof kSignature) != 0) return std::nullopt;
    if (BigEndian(&head[8]) != 13 || std::memcmp(&head[12], "IHDR", 4) != 0) return std::nullopt;
    std::uint32_t width = BigEndian(&head[16]), height = BigEndian(&head[20]);
    // The format caps both at 2^31 - 1; zero is invalid.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return PictureSize{int(width), int(height)};
}

}  // namespace engine
