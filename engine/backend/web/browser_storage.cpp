// The data folder in the browser is IDBFS, an in-memory file system mirrored to IndexedDB; the
// page (web/pre.js) reads it before main and writes it back here, after each durable replace.
#include <emscripten.h>

#include "engine/prefs/storage_sync.h"

namespace engine {
namespace {

EM_JS(void, tessaro_write_back_storage, (), {
    if (Module['tessaroWriteBackStorage']) Module['tessaroWriteBackStorage']();
});

}  // namespace

void SyncDurableStorage() { tessaro_write_back_storage(); }

}  // namespace engine
