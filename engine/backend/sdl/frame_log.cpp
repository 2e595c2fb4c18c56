/*
 * Writes frame timings and traced moments to a text file, flushing after each line so it can be
 * read while the program runs.
 */
#include "engine/backend/sdl/frame_log.h"

#include <chrono>
#include <cstdlib>

#include "engine/core/trace.h"

namespace engine {

std::unique_ptr<FrameLog> FrameLog::FromEnvironment() {
    const char* path = std::getenv("TESSARO_FRAME_LOG");
    if (!path || !*path) return nullptr;
    std::FILE* file = std::fopen(path, "w");
    if (!file) return nullptr;
    std::unique_ptr<FrameLog> log(new FrameLog(file));
    FrameLog* self = log.get();
    // The bare pointer stays valid when the unique_ptr is handed on, since the object itself does
    // not move.
    Trace::SetSink([self](std::string_view what) { self->Mark(what); });
    return log;
}

FrameLog::~FrameLog() {
    // Detached first, so no later trace reaches the closed file.
    Trace::SetSink(nullptr);
    std::fclose(file_);
}

double FrameLog::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameLog::Frame(double start, bool drawn, double seconds, unsigned long long drawCalls,
                     unsigned long long textureBytes) {
    std::fprintf(file_, "frame %.6f %d %.3f %llu %llu\n", start, drawn ? 1 : 0, seconds * 1000.0, drawCalls, textureBytes);
    std::fflush(file_);
}

void FrameLog::Mark(std::string_view what) {
    // A string_view need not be zero-terminated, so its length bounds the print.
    std::fprintf(file_, "mark %.6f %.*s\n", Now(), int(what.size()), what.data());
    std::fflush(file_);
}

}  // namespace engine
