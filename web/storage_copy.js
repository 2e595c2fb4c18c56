// The player's data kept synchronously too: every file the game durably replaces in the data
// folder is also put into localStorage at once, since the write-back to IndexedDB is
// asynchronous and a page closed before it ends would lose it. Both copies carry the number of
// the last save they hold (the localStorage entry's own; for IndexedDB, the folder's stamp file,
// written back with the files in one transaction), and a start takes the copy of the later save:
// an older copy never overwrites a newer one. On a tie IndexedDB's is taken, as it holds at least
// that save.
var tessaroStorageCopy = (function () {
  var KEY = 'tessaro-data';
  var STAMP = 'tessaro.generation';
  var copy = {generation: 0, files: {}};
  var warned = false;

  function warnOnce(what) {
    if (warned) return;
    warned = true;
    console.warn('the synchronous copy of the player data ' + what);
  }

  // The data folder is flat: a name is one plain file name.
  function plainName(name) {
    return typeof name === 'string' && name.length > 0 && name.indexOf('/') < 0 && name !== '.' && name !== '..';
  }

  function readLocal() {
    var text;
    try {
      text = localStorage.getItem(KEY);
    } catch (error) {
      warnOnce('cannot be read (' + error + ')');
      return null;
    }
    if (!text) return null;
    try {
      var entry = JSON.parse(text);
      var files = {};
      if (!entry || !Number.isSafeInteger(entry.generation) || entry.generation < 0 || typeof entry.files !== 'object' || !entry.files)
        throw new Error('not a copy of the data');
      Object.keys(entry.files).forEach(function (name) {
        if (!plainName(name) || typeof entry.files[name] !== 'string') throw new Error('a file named ' + JSON.stringify(name));
        files[name] = entry.files[name];
      });
      return {generation: entry.generation, files: files};
    } catch (error) {
      warnOnce('is damaged and was left out (' + error.message + ')');
      return null;
    }
  }

  function readText(path) {
    try {
      return FS.readFile(path, {encoding: 'utf8'});
    } catch (error) {
      return null;
    }
  }

  function readStamp(folder) {
    var text = readText(folder + '/' + STAMP);
    var n = text === null ? 0 : Number(text.trim());
    return Number.isSafeInteger(n) && n >= 0 ? n : 0;
  }

  return {
    STAMP: STAMP,
    // After the folder is read from IndexedDB: the newer copy goes into the folder. True when
    // that was the synchronous one, which IndexedDB then still has to be given.
    takeNewer: function (folder) {
      var stored = readStamp(folder);
      var local = readLocal();
      if (local && local.generation > stored) {
        Object.keys(local.files).forEach(function (name) { FS.writeFile(folder + '/' + name, local.files[name]); });
        copy = local;
        // The way a page closed mid-save (every close saves) comes back: news, not a fault.
        console.info('the last saves had not reached IndexedDB (save ' + stored + ' there, ' + local.generation +
                     ' in the synchronous copy): the game starts from the synchronous copy');
        return true;
      }
      // The copy goes on from what the folder now holds, with every file it kept before.
      copy = {generation: Math.max(stored, local ? local.generation : 0), files: {}};
      Object.keys(local ? local.files : {}).forEach(function (name) {
        var text = readText(folder + '/' + name);
        if (text !== null) copy.files[name] = text;
      });
      return false;
    },
    // A file of the folder was durably replaced: one more save, kept now.
    keep: function (folder, path) {
      var prefix = folder + '/';
      if (typeof path !== 'string' || path.indexOf(prefix) !== 0 || !plainName(path.slice(prefix.length))) return;
      var text = readText(path);
      if (text === null) return;
      copy.generation++;
      copy.files[path.slice(prefix.length)] = text;
      try {
        localStorage.setItem(KEY, JSON.stringify(copy));
      } catch (error) {
        // IndexedDB still gets it; an older copy here loses to IndexedDB's later stamp.
        warnOnce('cannot be kept (' + error + ')');
      }
    },
    // Before a write-back: the number of the last save goes to IndexedDB with the files.
    stamp: function (folder) {
      FS.writeFile(folder + '/' + STAMP, String(copy.generation));
    },
  };
})();
