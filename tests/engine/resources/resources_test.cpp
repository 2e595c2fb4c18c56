// Resources: paths without extension inside the assets folder; absent ones reported, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/resources.h"
#include "support/temp_folder.h"

using engine::Resources;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // Initialisers run in declaration order, so the current root is remembered before SetUp
    // replaces it, and folder exists before dir takes its path.
    fs::path saved = Resources::Root();
    testing_support::TempFolder folder{"res"};
    fs::path dir = folder.path();
    void SetUp() override {
        fs::create_directories(dir / "assets" / "Levels");
        std::ofstream(dir / "assets" / "Levels" / "Level.json") << R"({"a":1})";
        std::ofstream(dir / "assets" / "note.txt") << "hello";
        std::ofstream(dir / "assets" / "tile.png") << "png";
        // This file sits beside the assets folder, so "../secret" points at something real and its
        // refusal cannot be put down to a missing file.
        std::ofstream(dir / "secret.txt") << "outside";
        fs::create_directories(dir / "assets" / "Audios");
        std::ofstream(dir / "assets" / "Audios" / "tap.wav") << "wav";
        Resources::SetRoot(dir / "assets");
    }
    void TearDown() override {
        // The root is shared by the whole process. TearDown runs before folder is destroyed, so
        // the root never names a deleted folder.
        Resources::SetRoot(saved);
    }
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Levels/Level").value_or(""), R"({"a":1})");
    EXPECT_EQ(Resources::LoadText("note").value_or(""), "hello");
    EXPECT_TRUE(Resources::FindPicture("tile"));
    EXPECT_TRUE(Resources::FindSound("Audios/tap"));
}

TEST_F(ResourcesTest, AbsentOrEscapingPathsAreReportedAbsent) {
    // "Levels" exists but is a folder, and "Levels/../../secret" starts inside the root before
    // climbing out.
    const char* bad[] = {"Levels/Nope", "../secret", "Levels/../../secret", "/etc/passwd", "", "Levels",
                         "tile"  /* a picture is not a text */};
    for (const char* p : bad) EXPECT_FALSE(Resources::LoadText(p)) << p;
    // The path leaves the root and comes back to an existing picture, and is still refused.
    EXPECT_FALSE(Resources::FindPicture("../assets/tile"));
    EXPECT_FALSE(Resources::FindSound("Audios/none"));
}

}  // namespace
