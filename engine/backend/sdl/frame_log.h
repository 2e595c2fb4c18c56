#pragma once
// The window's frame log, for measurements from outside (bench/window): with TESSARO_FRAME_LOG
// naming a file, one line per frame run and per traced moment, timed on the steady clock (the
// same clock as a measuring script's monotonic time):
//   frame <seconds> <drawn 0|1> <milliseconds the frame's work took> <draw calls of the last drawn frame>
//         <bytes of the textures held: pictures and texts, four a texel>
//   mark <seconds> <what>
#include <cstdio>
#include <memory>
#include <string_view>

namespace engine {

class FrameLog {
public:
    // Null when the variable is not set or the file cannot be written.
    static std::unique_ptr<FrameLog> FromEnvironment();
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    static double Now();
    void Frame(double start, bool drawn, double seconds, unsigned long long drawCalls, unsigned long long textureBytes);
    void Mark(std::string_view what);

private:
    explicit FrameLog(std::FILE* file) : file_(file) {}
    std::FILE* file_;
};

}  // namespace engine
