// Offline play and new builds. The service worker is registered once the game runs and has all
// its files, so that its first downloads come from what the page has fetched already. A new build is installed in the
// background and waits: the game says when it is between levels (a result panel, the level list,
// the main screen), and only then is the new version offered, never during a level. Taking it:
// the game keeps the player's record as when the page is left, the page waits for the browser's
// storage to have it, the new worker takes over and the page reloads into the new build.
(function () {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  var offer = document.getElementById('update');
  var update = Module['tessaroUpdate'] = {between: false, waiting: null, offered: 0, taking: false};
  var registration = null;
  var registering = false;
  var lastCheck = Date.now();
  var CHECK_EVERY = 10 * 60 * 1000;  // how often a long session asks the host for a new build

  function show() {
    var on = !!update.waiting && update.between && !update.taking;
    if (on && offer.style.display !== 'flex') update.offered++;
    offer.style.display = on ? 'flex' : 'none';
  }

  // A worker that installs while another one controls the page is a new build; the first
  // worker a page gets is not.
  function watch(worker) {
    if (!worker) return;
    var track = function () {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) update.waiting = worker;
      if (worker.state === 'redundant' && update.waiting === worker) update.waiting = null;
      show();
    };
    worker.addEventListener('statechange', track);
    track();
  }

  Module['onBetweenLevels'] = function (between) {
    update.between = !!between;
    show();
    if (between && registration && Date.now() - lastCheck > CHECK_EVERY) {
      lastCheck = Date.now();
      registration.update().catch(function () {});  // offline: the next time
    }
  };

  function storageSettled() {
    var storage = Module['tessaroStorage'];
    return !storage || !storage.kept || (!storage.busy && !storage.again);
  }

  function take() {
    var worker = update.waiting;
    if (!worker || update.taking) return;
    update.taking = true;
    show();
    // What leaving the page does: the game pauses and saves.
    window.dispatchEvent(new Event('pagehide'));
    var waited = 0;
    var poll = setInterval(function () {
      waited += 50;
      if (!storageSettled() && waited < 5000) return;
      clearInterval(poll);
      navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
      worker.postMessage('take-over');
      setTimeout(function () { location.reload(); }, 3000);  // whatever became of the worker
    }, 50);
  }
  offer.querySelector('button').addEventListener('click', take);

  // Once the later parts of the assets are in too (web/later_parts.js): the worker's install
  // then takes every file from the HTTP cache instead of downloading it a second time.
  function register() {
    if (registering) return;
    registering = true;
    navigator.serviceWorker.register('service-worker.js', {updateViaCache: 'none'}).then(function (r) {
      registration = r;
      watch(r.waiting);
      watch(r.installing);
      r.addEventListener('updatefound', function () { watch(r.installing); });
    }).catch(function (error) { console.warn('offline play unavailable: ' + error); });
  }
  window.addEventListener('tessaro-parts-arrived', register);
  window.addEventListener('tessaro-running', function () {
    if (!Module['tessaroParts']) register();  // a build without later parts
  });
})();
