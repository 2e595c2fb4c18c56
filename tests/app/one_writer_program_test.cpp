// Two copies of the real program on one data folder: the first one is its only writer. The
// second says so and exits before reading or writing anything, so it can neither write an older
// record over the first one's progress nor take away a save the first one has in flight.
#include <gtest/gtest.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "support/program_session.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ProgramSession;
using testing_support::ReadFile;
using testing_support::ScopedEnv;
using testing_support::TempFolder;
using testing_support::TessaroProgram;
using testing_support::WriteFile;

constexpr int FOLDER_IN_USE = 3;

TEST(OneWriter, SecondCopyOnTheFolderSaysSoAndTouchesNothing) {
    TempFolder dir("one_writer");
    const auto data = dir.path() / "data";
    ProgramSession first(TessaroProgram(), ProgramSession::DriverArgs(data, 7), dir.path() / "first.log");
    ASSERT_TRUE(first.running());
    first.Expect("advance 1");
    const std::string record = ReadFile(data / "prefs.xml");
    // A save of the first copy in flight, as it sits between writing and renaming.
    const auto inFlight = data / "prefs.xml.tmp-Ab12Cd";
    WriteFile(inFlight, "<map/>");

    ProgramSession second(TessaroProgram(), ProgramSession::DriverArgs(data, 7), dir.path() / "second.log");
    ASSERT_TRUE(second.running());
    second.Send("quit");
    EXPECT_EQ(second.Finish(), FOLDER_IN_USE);
    const std::string told = second.StandardError();
    EXPECT_NE(told.find("Tessaro is already open (process " + std::to_string(first.pid()) + ")"), std::string::npos)
        << told;
    EXPECT_TRUE(std::filesystem::exists(inFlight)) << "the first copy's save in flight was taken away";
    EXPECT_EQ(ReadFile(data / "prefs.xml"), record);

    // The first copy goes on saving.
    first.Expect("pause");
    first.Expect("quit");
    EXPECT_EQ(first.Finish(), 0) << first.StandardError();
}

// A second copy with a window, where the system shows no message box (no display server for
// it, no helper program): its own window says the sentence, then it exits as the first did.
TEST(OneWriter, SecondCopyWithoutAMessageBoxSaysSoInAWindowOfItsOwn) {
    ScopedEnv offscreen("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv noX("DISPLAY", std::nullopt);
    ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnv windowLeaks("ASAN_OPTIONS", "detect_leaks=0");  // the system's video libraries
    TempFolder dir("one_writer_window");
    const auto data = dir.path() / "data";
    ProgramSession first(TessaroProgram(), ProgramSession::DriverArgs(data, 7), dir.path() / "first.log");
    first.Expect("advance 1");
    const std::string record = ReadFile(data / "prefs.xml");

    const auto shot = dir.path() / "told.png";
    ProgramSession second(TessaroProgram(), {"--data-dir", data.string(), "--seconds", "0.3", "--screenshot", shot.string()},
                          dir.path() / "second.log");
    EXPECT_EQ(second.Finish(), FOLDER_IN_USE);
    EXPECT_NE(second.StandardError().find("in a window of its own"), std::string::npos) << second.StandardError();
    SDL_Surface* told = IMG_Load(shot.c_str());
    ASSERT_NE(told, nullptr) << IMG_GetError();
    // The text is light on a dark ground: some of the window is ink.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(told, SDL_PIXELFORMAT_RGBA32, 0);
    int ink = 0;
    for (int y = 0; y < pixels->h; ++y)
        for (int x = 0; x < pixels->w; ++x) ink += static_cast<const Uint8*>(pixels->pixels)[y * pixels->pitch + x * 4] > 200;
    EXPECT_GT(ink, pixels->w * pixels->h / 50) << "the window shows no text";
    SDL_FreeSurface(pixels);
    SDL_FreeSurface(told);
    EXPECT_EQ(ReadFile(data / "prefs.xml"), record);
    first.Expect("quit");
    EXPECT_EQ(first.Finish(), 0) << first.StandardError();
}

// A writer that died mid-write leaves temporary files of any file it writes atomically; the
// next writer, and only it, cleans them all. Other files that merely look alike stay.
TEST(OneWriter, NextWriterCleansWhatADeadOneLeftMidWrite) {
    TempFolder dir("one_writer_leftovers");
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    const char* leftovers[] = {"prefs.xml.tmp-x1Y2z3", "notifications.json.tmp-Q9w8E7"};
    const char* kept[] = {"notes.tmp-", "prefs.xml.tmp-toolongname", "my.tmp-save.txt"};
    for (const char* name : leftovers) WriteFile(data / name, "half");
    for (const char* name : kept) WriteFile(data / name, "mine");

    ProgramSession s(TessaroProgram(), ProgramSession::DriverArgs(data, 7), dir.path() / "run.log");
    s.Expect("advance 0.5");
    s.Expect("quit");
    ASSERT_EQ(s.Finish(), 0) << s.StandardError();
    for (const char* name : leftovers) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(data / name)) << name;
}

}  // namespace
