/*
 * Checks the lock on a data folder with real files in a temporary folder: one holder at a time,
 * leftover temporary files removed by the acquirer that gets the lock, and UNKNOWN with a reason
 * where the folder does not exist.
 */
#include "engine/prefs/data_dir_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace {

using engine::DataDirLock;
using testing_support::TempFolder;
using testing_support::WriteFile;

// flock belongs to an open file, so a second Acquire in one process meets the first as another
// copy of the program would.
TEST(DataDirLock, OneHolderAtATimeAndFreeOnceItLetsGo) {
    TempFolder dir;
    WriteFile(dir / "prefs.xml.tmp-aB3dE5", "a save in flight");
    {
        auto first = DataDirLock::Acquire(dir.path());
        ASSERT_EQ(first.status(), DataDirLock::Status::HELD) << first.error();
        EXPECT_EQ(first.leftoversRemoved(), 1) << "nobody else writes here: the file was a dead writer's";

        WriteFile(dir / "prefs.xml.tmp-fG7hI9", "the holder's save in flight");
        auto second = DataDirLock::Acquire(dir.path());
        EXPECT_EQ(second.status(), DataDirLock::Status::TAKEN);
        EXPECT_EQ(second.holder(), long(::getpid()));
        EXPECT_EQ(second.leftoversRemoved(), 0);
        // A refused Acquire has to leave temporary files alone, as this one stands for a save the
        // holder has yet to rename.
        EXPECT_TRUE(std::filesystem::exists(dir / "prefs.xml.tmp-fG7hI9"));

        auto moved = std::move(first);  // the lock goes with it
        // `first` is still in scope, so TAKEN shows that `moved` holds the lock now.
        EXPECT_EQ(DataDirLock::Acquire(dir.path()).status(), DataDirLock::Status::TAKEN);
    }
    EXPECT_EQ(DataDirLock::Acquire(dir.path()).status(), DataDirLock::Status::HELD);
}

TEST(DataDirLock, FolderWithoutALockFileIsUnknownWithAReason) {
    TempFolder dir;
    auto lock = DataDirLock::Acquire(dir / "missing");
    EXPECT_EQ(lock.status(), DataDirLock::Status::UNKNOWN);
    EXPECT_NE(lock.error().find("missing"), std::string::npos) << lock.error();
}

}  // namespace
