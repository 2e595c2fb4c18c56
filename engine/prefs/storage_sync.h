#pragma once
// After a file was durably replaced. On the desktop the file system is the storage, so nothing
// is left to do (desktop_storage_sync.cpp); in the browser the data folder is an in-memory copy
// of IndexedDB: the file is kept in the page's synchronous copy at once and the folder written
// back (engine/web/browser_storage.cpp).
#include <filesystem>

namespace engine {

void SyncDurableStorage(const std::filesystem::path& file);

}  // namespace engine
