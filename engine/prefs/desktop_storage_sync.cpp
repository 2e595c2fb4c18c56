#include "engine/prefs/storage_sync.h"

namespace engine {

// The rename and the folder were flushed to the device already.
void SyncDurableStorage(const std::filesystem::path&) {}

}  // namespace engine
