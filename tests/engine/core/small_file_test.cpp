/*
 * Runs a table of things that can sit at a path through ReadSmallFile with a cap of 64 bytes, each
 * in a fresh folder, and compares status, text and error. Links are judged by what they lead to.
 * The FIFO and the link to /dev/zero must be turned away before any ordinary read: opening a FIFO
 * to read normally waits for a writer, and /dev/zero never ends, so a mistake there may hang the
 * test instead of failing it.
 */
#include "engine/core/small_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "support/temp_folder.h"

namespace {

using engine::ReadSmallFile;
using engine::SmallFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Whatever sits at the path, the read returns at once with the content or the reason.
TEST(SmallFile, ReadsOnlyRegularFilesWithinTheCap) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        SmallFile::Status status;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a small file", [](const auto& f) { WriteFile(f, "hello"); }, SmallFile::Status::OK, "hello"},
        {"an empty file", [](const auto& f) { WriteFile(f, ""); }, SmallFile::Status::OK, ""},
        {"exactly the cap", [](const auto& f) { WriteFile(f, std::string(64, 'x')); }, SmallFile::Status::OK,
         std::string(64, 'x')},
        // Its head is kept for a reader that salvages what it can.
        {"one byte over", [](const auto& f) { WriteFile(f, std::string(64, 'x') + "y"); }, SmallFile::Status::TOO_LARGE,
         std::string(64, 'x')},
        {"missing", [](const auto&) {}, SmallFile::Status::MISSING, ""},
        {"a folder", [](const auto& f) { std::filesystem::create_directory(f); }, SmallFile::Status::NOT_A_FILE, ""},
        {"a FIFO with no writer", [](const auto& f) { ::mkfifo(f.c_str(), 0600); }, SmallFile::Status::NOT_A_FILE, ""},
        {"a link to /dev/zero", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
         SmallFile::Status::NOT_A_FILE, ""},
        {"a link to a file", [](const auto& f) {
             WriteFile(f.string() + ".real", "linked");
             std::filesystem::create_symlink(f.string() + ".real", f);
         }, SmallFile::Status::OK, "linked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const auto file = dir / "f";
        c.make(file);
        SmallFile read = ReadSmallFile(file, 64);
        EXPECT_EQ(read.status, c.status) << read.error;
        EXPECT_EQ(read.text, c.text);
        // Any status but OK brings an error. The file one byte over the cap has both an error and
        // 64 bytes of text, so text alone does not prove that the whole file was read.
        EXPECT_EQ(read.error.empty(), c.status == SmallFile::Status::OK);
    }
}

}  // namespace
