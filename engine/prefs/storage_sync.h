#pragma once
// After a file was durably replaced. On the desktop the file system is the storage, so nothing
// is left to do (desktop_storage_sync.cpp); in the browser the data folder is an in-memory copy
// of IndexedDB, written back now (engine/backend/web/browser_storage.cpp).
namespace engine {

void SyncDurableStorage();

}  // namespace engine
