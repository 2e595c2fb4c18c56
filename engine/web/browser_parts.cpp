// The page fetches the later parts of the assets (web/later_parts.js) and writes their files into
// the assets folder; here the game asks it for a part first or for the rest, and hears when one
// has arrived (between frames, on the main thread, which wakes a loop at rest).
#include <emscripten.h>

#include <string>

#include "engine/web/browser_parts.h"
#include "engine/resources/later_files.h"
#include "engine/runtime/main_thread.h"

namespace engine {
namespace {

EM_JS(void, tessaro_want_part, (const char* part), {
    if (Module['tessaroParts']) Module['tessaroParts'].want(UTF8ToString(part));
});

EM_JS(void, tessaro_fetch_rest, (), {
    if (Module['tessaroParts']) Module['tessaroParts'].fetchRest();
});

}  // namespace

void UseBrowserParts() {
    LaterFiles::SetHost({[](const std::string& part) { tessaro_want_part(part.c_str()); }, [] { tessaro_fetch_rest(); }});
}

}  // namespace engine

// Called by the page when a part's files are written.
extern "C" EMSCRIPTEN_KEEPALIVE void tessaro_part_arrived(const char* part) {
    engine::MainThread::Post([name = std::string(part ? part : "")] { engine::LaterFiles::Arrived(name); });
}
