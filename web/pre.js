// The page's side of the player's data folder: IndexedDB through IDBFS, read before main starts
// (a run dependency) once this tab is the data's one writer (web/tab_lock.js), and written back
// after every durable save (the engine calls Module.tessaroWriteBackStorage with the file), each
// save also kept synchronously (web/storage_copy.js). When the browser keeps nothing (a private
// window, a refused quota) the game plays on in memory and the page says so once
// (Module.onStorageLost).
var tessaroStorage = { folder: '/data', kept: true, busy: false, again: false, writes: 0 };
Module['tessaroStorage'] = tessaroStorage;

function tessaroStorageLost(error) {
  if (!tessaroStorage.kept) return;
  tessaroStorage.kept = false;
  err('the player data cannot be kept in this browser: ' + error);
  if (Module['onStorageLost']) Module['onStorageLost']();
}

function tessaroHasIndexedDB() {
  try {
    return typeof window !== 'undefined' &&
      !!(window.indexedDB || window.mozIndexedDB || window.webkitIndexedDB || window.msIndexedDB);
  } catch (error) {
    return false;  // some private modes refuse even to be asked
  }
}

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  // For measurements (bench/web): the window's frame log, as TESSARO_FRAME_LOG gives it on the desktop.
  if (typeof location !== 'undefined' && /[?&]frame-log(&|$)/.test(location.search)) ENV['TESSARO_FRAME_LOG'] = '/tmp/frame.log';
  FS.mkdir(tessaroStorage.folder);
  if (!tessaroHasIndexedDB()) {
    FS.mount(MEMFS, {}, tessaroStorage.folder);
    tessaroStorageLost('this browser window has no IndexedDB');
    return;
  }
  FS.mount(IDBFS, {}, tessaroStorage.folder);
  addRunDependency('tessaro-data');
  // Read only once no other tab writes: what it wrote until then is in.
  tessaroTabLock.whenWriter(function () {
    try {
      FS.syncfs(true, function (error) {
        if (error) tessaroStorageLost(error);
        else if (tessaroStorageCopy.takeNewer(tessaroStorage.folder)) Module['tessaroWriteBackStorage']();
        removeRunDependency('tessaro-data');
      });
    } catch (error) {
      tessaroStorageLost(error);
      removeRunDependency('tessaro-data');
    }
  });
});

// One write-back at a time; saves made meanwhile go out in one more when it ends. A tab that
// has handed the data to another one writes nothing more.
Module['tessaroWriteBackStorage'] = function (file) {
  if (!tessaroStorage.kept || !tessaroTabLock.writing()) return;
  if (file) tessaroStorageCopy.keep(tessaroStorage.folder, file);
  if (tessaroStorage.busy) {
    tessaroStorage.again = true;
    return;
  }
  tessaroStorage.busy = true;
  try {
    tessaroStorageCopy.stamp(tessaroStorage.folder);
    FS.syncfs(false, function (error) {
      tessaroStorage.busy = false;
      if (error) tessaroStorageLost(error);
      else tessaroStorage.writes++;
      if (tessaroStorage.again) {
        tessaroStorage.again = false;
        Module['tessaroWriteBackStorage']();
      }
    });
  } catch (error) {
    tessaroStorage.busy = false;
    tessaroStorageLost(error);
  }
};
