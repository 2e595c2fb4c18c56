// One tab writes the player's data. The tab holding the Web Lock 'tessaro-data' is the writer;
// in any other tab the game does not start (it reads and writes nothing) and the page says so,
// with a button to play there. That button asks the writer, over a BroadcastChannel, to hand
// over: the writer's game saves as when the page is left, its write-back to IndexedDB ends, it
// stops for good and says so, and lets the lock go; the new tab then reads the data afresh.
// Without Web Locks (an old browser, or a page served over plain http) every tab plays as if it
// were the only one, and the console says so.
var tessaroTabLock = (function () {
  var NAME = 'tessaro-data';
  var PLAY_HERE = 'tessaro-play-here';  // sessionStorage: a stopped tab's Play here, across its reload
  var ANSWER_SECONDS = 4;               // then the waiting tab says the other one does not answer
  var GRACE_MS = 1000;                  // how long a starting tab waits for the lock to be free
  var lock = {state: 'asking', release: null, channel: null};

  function box() { return document.getElementById('other-tab'); }

  function say(text, onPlayHere) {
    var shown = box();
    if (!shown) return;
    shown.querySelector('p').textContent = text;
    var button = shown.querySelector('button');
    button.style.display = onPlayHere ? '' : 'none';
    button.onclick = onPlayHere || null;
    shown.style.display = 'flex';
  }

  function hide() {
    var shown = box();
    if (shown) shown.style.display = 'none';
  }

  function storageSettled() {
    var storage = Module['tessaroStorage'];
    return !storage || !storage.kept || (!storage.busy && !storage.again);
  }

  // The game's frames and saves end here; a game that has not started yet is stopped as it does.
  function stopGame() {
    if (Module['calledRun'] && Module['_tessaro_hand_over']) Module['_tessaro_hand_over']();
  }
  window.addEventListener('tessaro-running', function () {
    if (lock.state === 'handing-over' || lock.state === 'handed-over') stopGame();
  });

  function handOver() {
    if (lock.state !== 'writer') return;
    lock.state = 'handing-over';
    stopGame();
    // Never let go while a write-back runs: the next writer would read IndexedDB without it.
    var poll = setInterval(function () {
      if (!storageSettled()) return;
      clearInterval(poll);
      lock.state = 'handed-over';
      lock.channel.close();
      lock.release();
      say('Tessaro is now open in another tab. Your progress was saved and this tab has stopped.', function () {
        try {
          sessionStorage.setItem(PLAY_HERE, '1');
        } catch (error) {
          // Then the reloaded tab asks once more.
        }
        location.reload();
      });
    }, 50);
  }

  function becomeWriter(start) {
    lock.state = 'writer';
    hide();
    lock.channel = new BroadcastChannel(NAME);
    lock.channel.onmessage = function (event) {
      if (event.data === 'hand-over') handOver();
    };
    start();
    return new Promise(function (resolve) { lock.release = resolve; });
  }

  // Waits for the lock, asking the writer to hand over until it does (a tab asked while it was
  // itself waiting would not have heard it).
  function askForIt(start) {
    lock.state = 'waiting';
    say('Waiting for the other tab to save…', null);
    var channel = new BroadcastChannel(NAME);
    var asked = 0;
    var ask = function () {
      channel.postMessage('hand-over');
      if (++asked === ANSWER_SECONDS + 1)
        say('The other tab of Tessaro does not answer. Close it, and the game starts here.', null);
    };
    ask();
    var again = setInterval(ask, 1000);
    navigator.locks.request(NAME, function () {
      clearInterval(again);
      channel.close();
      return becomeWriter(start);
    });
  }

  function playHereAsked() {
    try {
      var asked = sessionStorage.getItem(PLAY_HERE) === '1';
      sessionStorage.removeItem(PLAY_HERE);
      return asked;
    } catch (error) {
      return false;
    }
  }

  return {
    // Calls `start` once this tab is the writer: at once, or when the player chooses this tab and
    // the other one has handed over.
    whenWriter: function (start) {
      if (!navigator.locks || typeof BroadcastChannel !== 'function') {
        console.warn('this browser has no Web Locks: a second tab of Tessaro would not be noticed');
        lock.state = 'writer';
        start();
        return;
      }
      if (playHereAsked()) {
        askForIt(start);
        return;
      }
      // A moment's grace: a reloaded page's old document may not have let go yet.
      var grace = new AbortController();
      var timer = setTimeout(function () { grace.abort(); }, GRACE_MS);
      navigator.locks.request(NAME, {signal: grace.signal}, function () {
        clearTimeout(timer);
        return becomeWriter(start);
      }).catch(function (error) {
        if (lock.state !== 'asking') return;
        if (error && error.name === 'AbortError') {
          lock.state = 'second';
          say('Tessaro is open in another tab.', function () { askForIt(start); });
          return;
        }
        clearTimeout(timer);
        console.warn('the tab lock cannot be had (' + error + '): a second tab of Tessaro would not be noticed');
        lock.state = 'writer';
        start();
      });
    },
    // False once this tab has handed the data to another one.
    writing: function () { return lock.state === 'writer' || lock.state === 'handing-over'; },
    state: function () { return lock.state; },
  };
})();
Module['tessaroTabLock'] = tessaroTabLock;
