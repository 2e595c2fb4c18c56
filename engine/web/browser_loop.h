#pragma once
// The browser's frame loop for the window backend: WindowBackend::Run hands each frame to the
// browser's animation frames (emscripten_set_main_loop) and returns control between them.
namespace engine {

class WindowBackend;

// The window whose frames the page runs (null before Run).
WindowBackend* RunningWindow();

}  // namespace engine
