/*
 * Reads the whole file into memory, picks a parser by its first four bytes and works out the
 * length from header fields, with no sample decoded. Both parsers check sizes before they read at
 * an offset, and answer 0 for what they cannot interpret.
 */
#include "engine/audio/clip_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace engine {
namespace {

std::uint32_t ReadLE32(const unsigned char* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would
    // overflow at << 24.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint64_t ReadLE64(const unsigned char* p) { return ReadLE32(p) | std::uint64_t(ReadLE32(p + 4)) << 32; }

// RIFF/WAVE: the data chunk's size over the format chunk's byte rate.
float WavLength(const std::vector<unsigned char>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return 0;
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::string_view id(reinterpret_cast<const char*>(b.data() + pos), 4);
        std::uint32_t size = ReadLE32(b.data() + pos + 4);
        std::size_t body = pos + 8;
        // The byte rate follows the format tag (2 bytes), channel count (2) and sample rate (4),
        // hence offset 8.
        if (id == "fmt " && body + 12 <= b.size()) byteRate = ReadLE32(b.data() + body + 8);
        if (id == "data") {
            if (byteRate == 0) return 0;
            std::size_t available = b.size() > body ? b.size() - body : 0;
            // A cut-off file counts just the bytes present. For example, 88200 bytes at 176400
            // bytes a second give 0.5.
            return float(std::min<std::size_t>(size, available)) / float(byteRate);
        }
        // RIFF pads chunks to an even length: a chunk of 5 bytes moves the position by 6.
        pos = body + size + (size & 1);
    }
    return 0;
}

// Ogg Vorbis: the last page's granule position (samples) over the identification header's rate.
float OggLength(const std::vector<unsigned char>& b) {
    // The minimum size also keeps the subtraction of 14 below from wrapping around.
    if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) return 0;
    static const unsigned char kVorbisId[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    auto id = std::search(b.begin(), b.end(), std::begin(kVorbisId), std::end(kVorbisId));
    if (id == b.end() || std::distance(id, b.end()) < 16) return 0;
    // The rate sits after the 7-byte signature, a 4-byte version and a 1-byte channel count: 12
    // bytes in, and it ends at the 16 checked above.
    std::uint32_t rate = ReadLE32(&*(id + 12));
    if (rate == 0) return 0;
    // Searching backwards makes the first usable match the last page; starting 14 bytes from the
    // end leaves room for the granule field.
    for (std::size_t pos = b.size() - 14; pos-- > 0;) {
        if (std::memcmp(b.data() + pos, "OggS", 4) == 0) {
            std::uint64_t granule = ReadLE64(b.data() + pos + 6);
            if (granule == ~std::uint64_t(0)) continue;  // a page with no finished packet
            // A granule of 132300 at 44100 Hz gives 3 seconds.
            return float(double(granule) / rate);
        }
    }
    return 0;
}

}  // namespace

float ReadClipLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return WavLength(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return OggLength(bytes);
    return 0;
}

}  // namespace engine
