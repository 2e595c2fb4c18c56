/*
 * Checks the gate that picture files pass before they are decoded. Each case is derived from one
 * real PNG by patching its header, cutting it or adding bytes, then written into a temporary
 * assets folder under the same name. The check returns nothing for an accepted file and a reason
 * for a refused one, and for refused files both the sprite loader and the decoder must return
 * null.
 */
#include "engine/resources/picture_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/backend/render/picture_decoder.h"
#include "engine/runtime/engine.h"
#include "engine/ui/sprite.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempAssets;

// Read once during static initialisation, before any test runs, and copied by each case.
const std::string SHIPPED = ReadFile(std::filesystem::path(TESSARO_TEST_ASSETS) / "Sprites" / "UI" / "IconPlay.png");

// The same picture with another size written into its header (the header's CRC is left wrong:
// nothing may read that far).
std::string Declaring(std::uint32_t width, std::uint32_t height) {
    std::string bytes = SHIPPED;
    // A PNG keeps its width at byte 16 and its height at byte 20, four bytes each with the highest
    // first. For 30000, which is 0x7530, the loop writes 00 00 75 30.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = char(width >> (24 - 8 * i));
        bytes[20 + i] = char(height >> (24 - 8 * i));
    }
    return bytes;
}

// Refused before decoding, with the reason, and a plain rectangle in its place.
TEST(PictureCheck, HugeTruncatedOrForeignPicturesAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // null: accepted
    };
    // The sizes sit on both sides of the limit: 4096 passes and 4097 does not. Cutting 4 bytes
    // removes just the checksum of the closing chunk, and 40 bytes keep the whole header, which
    // ends at byte 33.
    const std::vector<Case> cases = {
        {"a shipped picture", SHIPPED, nullptr},
        {"trailing bytes after the end", SHIPPED + std::string(100, '\0'), nullptr},
        {"the largest side allowed", Declaring(4096, 16), nullptr},
        {"30000 x 30000", Declaring(30000, 30000), "declares 30000 x 30000 pixels"},
        {"one pixel too wide", Declaring(4097, 1), "declares 4097 x 1 pixels"},
        {"cut short", SHIPPED.substr(0, SHIPPED.size() * 2 / 3), "cut short"},
        {"cut in its end chunk", SHIPPED.substr(0, SHIPPED.size() - 4), "cut short"},
        {"header only", SHIPPED.substr(0, 40), "cut short"},
        {"not a PNG", "GIF89a not a png at all, long enough to have a header", "not a PNG"},
        {"empty", "", "not a PNG"},
    };
    // Without a real picture the cut cases would prove nothing.
    ASSERT_GT(SHIPPED.size(), 100u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine eng;
        TempAssets assets("picture-check");
        assets.Write("Sprites/Broken.png", c.bytes);
        const auto file = assets.root() / "Sprites" / "Broken.png";
        const auto refusal = engine::PictureRefusal(file);
        ASSERT_EQ(refusal.has_value(), c.reason != nullptr) << refusal.value_or("");
        // Accepted cases stop here, undecoded: the 4096 x 16 one declares a size that its pixel
        // data does not match.
        if (!c.reason) continue;
        EXPECT_NE(refusal->find(c.reason), std::string::npos) << *refusal;
        EXPECT_EQ(engine::LoadSprite("Sprites/Broken"), nullptr);  // an image without a sprite: a plain rectangle
        EXPECT_EQ(engine::DecodePicture(file.string()), nullptr);
    }
}

}  // namespace
