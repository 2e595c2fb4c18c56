// A visit on the slow phone that phone games are held to: Chromium's network emulation at 150 ms
// and 1.6 Mbit/s down (750 kbit/s up) with the CPU slowed 4x, served compressed as a real host does
// (the project's own server; the caller chooses gzip or brotli, and each response's encoding is
// recorded to show it).
// A cold visit starts from a fresh profile (no HTTP cache, no service worker, no player data); a
// warm one is the same player coming back offline, served by the service worker. Each reports the
// seconds from navigation to the first drawn page, to the first progress the page shows and to
// the first playable frame, and the bytes on the wire before that frame (the page's requests and
// the service worker's, each counted to the moment of that frame).
import {launchBrowser, phonePage, sleep, waitFor} from '../../tests/web/phone.mjs';

export const SLOW_PHONE = {latency: 150, downloadThroughput: 200000, uploadThroughput: 93750, cpu: 4};

async function throttle(cdp, offline) {
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {offline, latency: SLOW_PHONE.latency,
    downloadThroughput: SLOW_PHONE.downloadThroughput, uploadThroughput: SLOW_PHONE.uploadThroughput});
}

// Bytes on the wire per request, with the CDP clock's time of each piece.
class WireLog {
  constructor() {
    this.requests = new Map();
    this.navigation = null;
  }
  watch(cdp) {
    cdp.on('Network.requestWillBeSent', (e) => {
      if (this.navigation === null && e.type === 'Document') this.navigation = e.timestamp;
      if (!this.requests.has(e.requestId)) this.requests.set(e.requestId, {url: e.request.url, pieces: [], done: null});
    });
    cdp.on('Network.responseReceived', (e) => {
      const r = this.requests.get(e.requestId);
      const headers = Object.fromEntries(Object.entries(e.response.headers || {}).map(([k, v]) => [k.toLowerCase(), v]));
      if (r) r.encoding = headers['content-encoding'] || 'none';
    });
    cdp.on('Network.dataReceived', (e) => this.requests.get(e.requestId)?.pieces.push({t: e.timestamp, bytes: e.encodedDataLength}));
    cdp.on('Network.loadingFinished', (e) => {
      const r = this.requests.get(e.requestId);
      if (r) r.done = {t: e.timestamp, bytes: e.encodedDataLength};
    });
  }
  // Bytes received by `seconds` after navigation, in all and per file name.
  before(seconds) {
    const until = this.navigation + seconds;
    const files = {}, encodings = {};
    let total = 0;
    for (const r of this.requests.values()) {
      const bytes = r.done && r.done.t <= until ? r.done.bytes
        : r.pieces.filter((p) => p.t <= until).reduce((sum, p) => sum + p.bytes, 0);
      if (!bytes) continue;
      const name = new URL(r.url).pathname.split('/').pop() || 'index.html';
      files[name] = (files[name] || 0) + bytes;
      encodings[r.encoding || 'none'] = (encodings[r.encoding || 'none'] || 0) + bytes;
      total += bytes;
    }
    return {total, files, encodings};
  }
}

// What the page shows first: its first paint and the first progress it shows (a percentage or a
// progress bar's value above 0), timed in the page from navigation.
function watchProgress() {
  window.tessaroFirstProgress = null;
  const seen = () => {
    if (window.tessaroFirstProgress !== null || !document.body) return;
    const bar = document.querySelector('progress, [role=progressbar]');
    const value = bar ? Number(bar.value || bar.getAttribute('aria-valuenow') || 0) : 0;
    if (value > 0 || /\d\s*%/.test(document.body.innerText)) window.tessaroFirstProgress = performance.now();
  };
  new MutationObserver(seen).observe(document, {subtree: true, childList: true, characterData: true, attributes: true});
}

async function pageMarks(page) {
  return page.evaluate(() => {
    const paint = performance.getEntriesByType('paint').find((p) => p.name === 'first-paint');
    return {paint: paint ? paint.startTime / 1000 : NaN,
      progress: window.tessaroFirstProgress === null ? NaN : window.tessaroFirstProgress / 1000};
  });
}

// One visit: opens the site in `browser` (whose profile says cold or warm) on the slow phone.
async function visit(browser, url, firstPlayable, {offline}) {
  const wire = new WireLog();
  const workers = [];
  const onTarget = async (target) => {
    if (target.type() !== 'service_worker') return;
    const session = await target.createCDPSession().catch(() => null);
    if (!session) return;
    workers.push(session);
    wire.watch(session);
    await throttle(session, offline).catch(() => {});
  };
  browser.on('targetcreated', onTarget);
  const {page, cdp} = await phonePage(browser);
  wire.watch(cdp);
  await throttle(cdp, offline);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: SLOW_PHONE.cpu});
  await page.evaluateOnNewDocument(watchProgress);
  await page.goto(url + '?frame-log', {waitUntil: 'domcontentloaded', timeout: 120000});
  const playable = await waitFor('the first playable frame', async () => firstPlayable(page), 120);
  const marks = await pageMarks(page);
  browser.off('targetcreated', onTarget);
  return {page, cdp, wire, workers, playable, ...marks, bytes: wire.before(playable)};
}

// Cold and warm visits, `rounds` of each; `firstPlayable(page)` reads the page's frame log.
export async function phoneVisits(url, rounds, firstPlayable) {
  const results = {cold: [], warm: []};
  for (let r = 0; r < rounds; r++) {
    const {browser, close} = await launchBrowser();
    try {
      const cold = await visit(browser, url, firstPlayable, {offline: false});
      // Everything arrives and the service worker keeps it before the player comes back.
      const rest = await waitFor('every later part', () => cold.page.evaluate(() => {
        const parts = Module.tessaroParts;  // a build in one download has none
        return !parts || parts.queue.length === 0 && !parts.current ? performance.now() / 1000 : null;
      }), 180);
      await waitFor('the offline cache', () => cold.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !!(registration && registration.active && navigator.serviceWorker.controller);
      }), 180);
      cold.rest = rest;
      cold.all = cold.wire.before(1e6).total;
      await cold.page.close();
      await sleep(500);
      const warm = await visit(browser, url, firstPlayable, {offline: true});
      await warm.page.close();
      results.cold.push(cold);
      results.warm.push(warm);
    } finally {
      await close();
    }
  }
  return results;
}
