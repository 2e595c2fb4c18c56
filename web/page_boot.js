// The page's start, before any of the game's code is here: it downloads the program and its
// data itself, so one bar counts every byte that arrives; the code is compiled while it streams
// in; when all has arrived the runtime starts with what was fetched (nothing is asked twice),
// and the page gives way to the game at its first frame. A failure is said in words with a Retry.
(function () {
  var splash = document.getElementById('splash');
  var bar = document.getElementById('progress');
  var status = document.getElementById('status');
  var failureText = document.getElementById('failure-text');
  var files = TESSARO_SITE.files;
  var start = TESSARO_SITE.start;
  var arrived = {};   // bytes so far, per file
  var results = {};   // per file: the promise of what the runtime takes
  var started = false;
  var failed = false;
  // A line that goes quiet without failing (a phone between cells) is said as a failure too.
  var STALL_SECONDS = window.tessaroStallSeconds || 30;
  var lastByte = 0;
  var watchdog = 0;
  var inFlight = [];  // the downloads' abort controllers

  // For the tests and measurements: the stage reached, the failure said, and when (ms since the
  // navigation) the first bytes had arrived, all of them, and the game's first frame was drawn.
  var boot = Module['tessaroBoot'] = {state: 'loading', error: '', firstProgress: 0, arrived: 0, firstFrame: 0};

  function total() {
    return start.reduce(function (sum, name) { return sum + files[name].size; }, 0);
  }
  function showProgress() {
    var got = start.reduce(function (sum, name) { return sum + Math.min(arrived[name] || 0, files[name].size); }, 0);
    var share = Math.min(1, got / Math.max(1, total()));
    bar.style.width = (100 * share).toFixed(1) + '%';
    bar.parentNode.setAttribute('aria-valuenow', Math.round(100 * share));
    // No figure before the first bytes: "0 %" would say something has arrived.
    status.textContent = share >= 1 ? 'Starting…' : got ? 'Loading… ' + Math.floor(100 * share) + ' %' : 'Loading…';
  }

  function fail(text) {
    if (failed) return;
    failed = true;
    clearInterval(watchdog);
    boot.state = 'failed';
    boot.error = text;
    failureText.textContent = text;
    splash.style.display = '';  // also over a game that has stopped
    splash.classList.remove('gone');
    splash.classList.add('failed');
    console.warn('the game could not start: ' + text);
  }

  // What arrived is what the build wrote (where the browser can tell: a secure context), before
  // it runs: a damaged or substituted file is refused like a failed download.
  function checkWhole(name, bytes) {
    if (bytes.length !== files[name].size) return Promise.reject(downloadError(name, bytes.length + ' bytes instead of ' + files[name].size));
    if (!window.crypto || !crypto.subtle) return Promise.resolve(bytes);
    return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
      var hex = Array.prototype.map.call(new Uint8Array(digest), function (b) { return (b + 0x100).toString(16).slice(1); }).join('');
      if (hex !== files[name].sha256) throw downloadError(name, 'not the file this page was built with');
      return bytes;
    });
  }

  function downloadError(name, why) {
    return new Error('The game could not be downloaded (' + name + ': ' + why + '). Check the connection and try again.');
  }

  // A file's body read to its end, counting what arrives.
  function readCounting(name, response) {
    var reader = response.body.getReader();
    var chunks = [];
    var length = 0;
    function next() {
      return reader.read().then(function (step) {
        if (step.done) return;
        chunks.push(step.value);
        length += step.value.length;
        arrived[name] = length;
        lastByte = performance.now();
        if (!boot.firstProgress) boot.firstProgress = performance.now();
        showProgress();
        return next();
      });
    }
    return next().then(function () {
      var whole = new Uint8Array(length);
      var at = 0;
      chunks.forEach(function (chunk) { whole.set(chunk, at); at += chunk.length; });
      return whole;
    });
  }

  function fetchFile(name) {
    arrived[name] = 0;
    var control = typeof AbortController === 'function' ? new AbortController() : null;
    if (control) inFlight.push(control);
    return fetch(files[name].url, control ? {signal: control.signal} : {}).catch(function (error) {
      throw downloadError(name, error.message || 'no answer');
    }).then(function (response) {
      if (!response.ok) throw downloadError(name, 'the server answered ' + response.status);
      return response;
    });
  }

  function download(name) {
    if (/\.wasm$/.test(name)) {
      return fetchFile(name).then(function (response) {
        // The original response compiles while it streams in (and the browser may keep the
        // compiled code); a copy of it only counts the bytes.
        var counted = readCounting(name, response.clone()).catch(function (error) {
          throw downloadError(name, error.message || 'cut off');
        }).then(function (bytes) { return checkWhole(name, bytes); });
        var compiled = WebAssembly.compileStreaming && /application\/wasm/.test(response.headers.get('Content-Type') || '')
          ? WebAssembly.compileStreaming(response)
          : response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
        compiled.catch(function () {});  // said below, once
        // A download cut off is said as such, before what it did to the compilation.
        return counted.then(function () { return compiled; }).catch(function (error) {
          if (/could not be downloaded/.test(error && error.message)) throw error;
          throw new Error('The game could not start: its code did not compile (' + (error && error.message) + '). Try again; if it fails again, update the browser.');
        });
      });
    }
    return fetchFile(name).then(function (response) {
      return readCounting(name, response).catch(function (error) {
        throw downloadError(name, error.message || 'cut off');
      });
    }).then(function (bytes) { return checkWhole(name, bytes); });
  }

  // Names the runtime asks for are mapped to the site's hashed ones.
  Module['locateFile'] = function (path) {
    return files[path] ? files[path].url : path;
  };
  Module['instantiateWasm'] = function (imports, receive) {
    var name = start.filter(function (n) { return /\.wasm$/.test(n); })[0];
    results[name].then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
    }).catch(function (error) { fail('The game could not start (' + (error && error.message) + '). Try again.'); });
    return {};
  };
  // The data packages, fetched above, are handed over whole.
  var packages = {};
  Module['getPreloadedPackage'] = function (url) {
    var bytes = packages[url];
    delete packages[url];
    return bytes ? bytes.buffer : null;
  };
  Module['onAbort'] = function (what) {
    fail('The game stopped (' + what + '). Retry starts it again.');
  };

  function run(code) {
    var script = document.createElement('script');
    script.textContent = code;
    document.body.appendChild(script);
  }

  function begin() {
    failed = false;
    boot.state = 'loading';
    splash.classList.remove('failed');
    showProgress();
    start.forEach(function (name) {
      if (!results[name] || results[name].failed) {
        var result = download(name);
        result.catch(function () { result.failed = true; });
        results[name] = result;
      }
    });
    lastByte = performance.now();
    clearInterval(watchdog);
    watchdog = setInterval(function () {
      if (performance.now() - lastByte < STALL_SECONDS * 1000) return;
      var stalled = inFlight;
      inFlight = [];
      stalled.forEach(function (control) { control.abort(); });
      fail('The game could not be downloaded: nothing has arrived for ' + STALL_SECONDS + ' s. Check the connection and try again.');
    }, 1000);
    var all = start.map(function (name) { return results[name]; });
    Promise.all(all).then(function (values) {
      clearInterval(watchdog);
      inFlight = [];
      if (started || failed) return;
      started = true;
      boot.state = 'starting';
      boot.arrived = performance.now();
      var code = '';
      start.forEach(function (name, i) {
        if (/\.js$/.test(name)) code += new TextDecoder().decode(values[i]) + '\n';
        else if (!/\.wasm$/.test(name)) packages[files[name].url] = values[i];
      });
      run(code);
    }, function (error) {
      fail(error.message);
    });
  }

  // The game's first frame is drawn: the page steps aside.
  Module['onFirstFrame'] = function () {
    boot.state = 'running';
    boot.firstFrame = performance.now();
    splash.classList.add('gone');
    window.dispatchEvent(new Event('tessaro-running'));
    setTimeout(function () { if (!failed) splash.style.display = 'none'; }, 300);
  };

  var supported = typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function' &&
      typeof fetch === 'function' && typeof ReadableStream === 'function' && typeof TextDecoder === 'function';
  document.getElementById('retry').addEventListener('click', function () {
    // Once the runtime has started it cannot start twice: the page starts afresh.
    if (started || !supported) location.reload();
    else begin();
  });

  if (!supported) {
    fail('This browser cannot run Tessaro: it lacks WebAssembly or other parts of a current browser. Please open the page in an up-to-date browser.');
    return;
  }
  begin();
})();
