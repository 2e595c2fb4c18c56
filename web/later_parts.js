// The assets the first download left out (web/asset_parts.txt), in parts: fetched one at a time,
// in order, once the game has drawn its first Play frame (a part the game asks for comes first,
// and a part it waits for comes even before that); each part's files are written into the
// assets folder and the game is told. Module.tessaroParts shows what has arrived.
var tessaroParts = {
  index: null,     // the build's later-parts.json
  queue: [],       // names not yet fetched, in fetch order
  wanted: {},      // asked for by the game
  current: null,   // the part on its way
  started: false,  // the rest may come (the first Play frame is up)
  arrived: [],     // names, in arrival order
  received: 0,     // bytes of the parts' files received so far
  total: 0,        // bytes of every later part
  failures: 0,     // failed fetches in a row
  retry: 0,        // the timer of the next try
};
Module['tessaroParts'] = tessaroParts;

function tessaroPartsIndex() {
  if (tessaroParts.index) return tessaroParts.index;
  try {
    tessaroParts.index = JSON.parse(FS.readFile('/assets/later-parts.json', {encoding: 'utf8'}));
  } catch (error) {
    err('the index of the later assets cannot be read: ' + error);
    tessaroParts.index = {parts: []};
  }
  tessaroParts.queue = tessaroParts.index.parts.map(function (part) { return part.name; });
  tessaroParts.total = tessaroParts.index.parts.reduce(function (sum, part) { return sum + part.bytes; }, 0);
  return tessaroParts.index;
}

function tessaroPartNamed(name) {
  return tessaroPartsIndex().parts.find(function (part) { return part.name === name; });
}

// The whole body, counting the bytes as they come.
function tessaroReadBody(response, part) {
  if (!response.body || !response.body.getReader) {
    return response.arrayBuffer().then(function (buffer) {
      tessaroParts.received += buffer.byteLength;
      return new Uint8Array(buffer);
    });
  }
  var reader = response.body.getReader();
  var bytes = new Uint8Array(part.bytes);
  var length = 0;
  function pump() {
    return reader.read().then(function (step) {
      if (step.done) return bytes.subarray(0, length);
      if (length + step.value.length > bytes.length) throw new Error('longer than the ' + part.bytes + ' bytes expected');
      bytes.set(step.value, length);
      length += step.value.length;
      tessaroParts.received += step.value.length;
      return pump();
    });
  }
  return pump();
}

function tessaroWritePart(part, bytes) {
  if (bytes.length !== part.bytes) throw new Error(bytes.length + ' bytes instead of ' + part.bytes);
  part.files.forEach(function (file) {
    var path = '/assets/' + file.path;
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes.subarray(file.start, file.end));
  });
}

// The page keeps the site for offline visits once every part is here (web/page_update.js).
function tessaroTellIfAllArrived() {
  if (!tessaroParts.queue.length && typeof window !== 'undefined') window.dispatchEvent(new Event('tessaro-parts-arrived'));
}

function tessaroNextPart() {
  if (tessaroParts.current || tessaroParts.retry) return;
  var queue = tessaroParts.queue;
  var name = queue.find(function (n) { return tessaroParts.wanted[n]; }) || (tessaroParts.started ? queue[0] : null);
  if (!name) return;
  var part = tessaroPartNamed(name);
  tessaroParts.current = name;
  var before = tessaroParts.received;
  // The site names its files by their hash (web/page_boot.js maps the names).
  fetch(Module['locateFile'] ? Module['locateFile'](part.url, '') : part.url).then(function (response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    return tessaroReadBody(response, part);
  }).then(function (bytes) {
    tessaroWritePart(part, bytes);
    queue.splice(queue.indexOf(name), 1);
    tessaroParts.arrived.push(name);
    tessaroParts.failures = 0;
    tessaroParts.current = null;
    Module['ccall']('tessaro_part_arrived', null, ['string'], [name]);
    tessaroTellIfAllArrived();
    tessaroNextPart();
  }).catch(function (error) {
    // The game plays on without it; the same part is tried again, later each time.
    tessaroParts.received = before;
    tessaroParts.current = null;
    tessaroParts.failures++;
    var seconds = Math.min(30, Math.pow(2, tessaroParts.failures));
    err('the assets part ' + name + ' did not arrive (' + error + '); trying again in ' + seconds + ' s');
    tessaroParts.retry = setTimeout(tessaroRetryPart, seconds * 1000);
  });
}

function tessaroRetryPart() {
  if (tessaroParts.retry) clearTimeout(tessaroParts.retry);
  tessaroParts.retry = 0;
  tessaroNextPart();
}

// Back on the network: no need to wait for the timer.
if (typeof window !== 'undefined') window.addEventListener('online', function () {
  if (tessaroParts.retry) tessaroRetryPart();
});

tessaroParts.want = function (name) {
  if (tessaroParts.wanted[name] || !tessaroPartNamed(name)) return;
  tessaroParts.wanted[name] = true;
  tessaroNextPart();
};

// After the frame being drawn is on the screen.
tessaroParts.fetchRest = function () {
  if (tessaroParts.started) return;
  tessaroParts.started = true;
  tessaroPartsIndex();
  tessaroTellIfAllArrived();
  requestAnimationFrame(function () { setTimeout(tessaroNextPart, 0); });
};
