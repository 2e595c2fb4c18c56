// Where the program takes its HTTP plugin from: its own installation only. A copy of the program
// elsewhere once loaded the plugin of the build tree it was built in, by a path built into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/program_session.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramSession;
using testing_support::TempFolder;
using testing_support::TessaroProgram;

// What the program logs on a run whose remote configuration address is http: whether it found
// a plugin to fetch it with.
std::string LogOfAnHttpFetch(const fs::path& program, const TempFolder& dir) {
    const fs::path settings = dir / "settings.json";
    std::ofstream(settings) << R"({"remote_config_url": "http://127.0.0.1:9/config.json"})";
    ProgramSession p(program,
                     ProgramSession::DriverArgs(dir / "data", 7,
                                                {"--settings", settings.string(), "--assets", TESSARO_TEST_ASSETS}),
                     dir / "stderr.txt");
    EXPECT_TRUE(p.running());
    p.Expect("advance 1");
    p.Expect("quit");
    p.Finish();
    return testing_support::ReadFile(dir / "stderr.txt");
}

TEST(HttpPlugin, OnlyTheProgramsOwnInstallationSuppliesIt) {
    ASSERT_TRUE(fs::exists(TessaroProgram())) << "build the tessaro program first";
    constexpr const char* missing = "no web plugin (libtessaro-http.so) found beside the program";
    {
        TempFolder dir("plugin-built");
        const std::string log = LogOfAnHttpFetch(TessaroProgram(), dir);
        EXPECT_EQ(log.find(missing), std::string::npos) << log;
        EXPECT_NE(log.find("remote configuration could not be fetched"), std::string::npos) << log;
    }
    {
        TempFolder dir("plugin-copy");
        fs::create_directory(dir / "bin");
        const fs::path copy = dir / "bin" / "tessaro";
        fs::copy_file(TessaroProgram(), copy);
        const std::string log = LogOfAnHttpFetch(copy, dir);
        EXPECT_NE(log.find(missing), std::string::npos) << log;
    }
}

}  // namespace
