/*
 * Checks how the data folder is chosen: a path passed in wins over the environment variable, which
 * wins over the system's per-user folder. A resolved folder exists on disk afterwards, and an
 * empty result means that none could be made. Each test works in its own temporary folder and sets
 * the variables through scoped guards, so the real user folder stays out of play.
 */
#include "engine/prefs/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace {

using testing_support::TempFolder;

// Sets (or, with nullopt, unsets) an environment variable for the scope of a test.
using testing_support::ScopedEnv;

TEST(ResolveDataDir, CommandLineBeatsEnvironmentAndBothAreCreated) {
    TempFolder root;
    // The variable stays set for the whole test, so the first call proves precedence and the
    // second, without an argument, proves the fallback. Neither folder exists beforehand.
    ScopedEnv env(engine::DATA_DIR_ENV, (root / "from-env" / "nested").string());
    auto fromCommandLine = engine::ResolveDataDir(root / "from-cli");
    ASSERT_TRUE(fromCommandLine);
    EXPECT_EQ(*fromCommandLine, root / "from-cli");
    EXPECT_TRUE(std::filesystem::is_directory(root / "from-cli"));

    auto fromEnv = engine::ResolveDataDir();
    ASSERT_TRUE(fromEnv);
    EXPECT_EQ(*fromEnv, root / "from-env" / "nested");
    EXPECT_TRUE(std::filesystem::is_directory(root / "from-env" / "nested"));
}

TEST(ResolveDataDir, WithoutOverridesUsesTheSystemsPerUserFolder) {
    TempFolder root;
    ScopedEnv env(engine::DATA_DIR_ENV, std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", root.path().string());
    auto dir = engine::ResolveDataDir();
    ASSERT_TRUE(dir);
    // equivalent compares the folders themselves rather than their spelling, so a symbolic link in
    // the temporary path does no harm, and it needs the folder to exist.
    EXPECT_TRUE(std::filesystem::equivalent(*dir, root / "Tessaro" / "Tessaro"));
}

TEST(ResolveDataDir, EmptyEnvironmentVariableCountsAsUnset) {
    TempFolder root;
    ScopedEnv env(engine::DATA_DIR_ENV, "");
    ScopedEnv xdg("XDG_DATA_HOME", root.path().string());
    auto dir = engine::ResolveDataDir();
    ASSERT_TRUE(dir);
    EXPECT_TRUE(std::filesystem::equivalent(*dir, root / "Tessaro" / "Tessaro"));
}

TEST(ResolveDataDir, FolderThatCannotBeMadeIsReportedNotUsed) {
    TempFolder root;
    testing_support::WriteFile(root / "a-file", "x");
    EXPECT_FALSE(engine::ResolveDataDir(root / "a-file"));
    // Here the parent is a regular file, so creating the folder fails one level higher up than in
    // the case above.
    EXPECT_FALSE(engine::ResolveDataDir(root / "a-file" / "below"));
}

}  // namespace
