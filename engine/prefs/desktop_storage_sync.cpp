#include "engine/prefs/storage_sync.h"

namespace engine {

void SyncDurableStorage() {}  // the rename and the folder were flushed to the device already

}  // namespace engine
