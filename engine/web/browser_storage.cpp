// The data folder in the browser is IDBFS, an in-memory file system mirrored to IndexedDB; the
// page (web/pre.js) reads it before main, and here, after each durable replace, keeps the file
// in its synchronous copy and writes the folder back.
#include <emscripten.h>

#include "engine/prefs/storage_sync.h"

namespace engine {
namespace {

EM_JS(void, tessaro_write_back_storage, (const char* file), {
    if (Module['tessaroWriteBackStorage']) Module['tessaroWriteBackStorage'](UTF8ToString(file));
});

}  // namespace

void SyncDurableStorage(const std::filesystem::path& file) { tessaro_write_back_storage(file.c_str()); }

}  // namespace engine
