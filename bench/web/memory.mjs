// The web build's memory over an hour of play, measured and printed (not a test). A fresh player
// in Debian's chromium as a phone plays level after level with real touches, as fast as the game
// lets it, until the levels played would have taken a person an hour (PACE below); after each
// level the page's garbage is collected and the wasm heap (the WebAssembly memory) and the JS
// heap (Chromium's JSHeapUsedSize) are read. Needs the built site (scripts/web.sh) and
// tests/web's node modules.
//   node bench/web/memory.mjs [MINUTES_OF_PLAY]     (60 by default)
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {serveSite} from '../../tests/web/site_server.mjs';
import {inspect, launchBrowser, phonePage, sleep, tapAt, waitFor} from '../../tests/web/phone.mjs';
import {findNamed, look, tapNode} from '../../tests/web/play_view.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const minutes = Number(process.argv[2] || 60);
// A person's pace: a tap every 2 seconds, 15 seconds between levels (the win panel, an
// advertisement, Next).
const PACE = {tap: 2, level: 15};
const MB = (bytes) => (bytes / 1048576).toFixed(1) + ' MB';

// A free tile to take: one that completes or grows a group in the tray; else the picture with
// the most free copies; never a seventh tile without a triple.
function chooseTile(view) {
  const inTray = {}, free = {};
  for (const t of view.tray) inTray[t.icon] = (inTray[t.icon] || 0) + 1;
  const pickable = view.board.filter((t) => t.pickable);
  for (const t of pickable) free[t.icon] = (free[t.icon] || 0) + 1;
  const score = (t) => (inTray[t.icon] || 0) * 10 + Math.min(free[t.icon], 3);
  let best = null;
  for (const t of pickable) if (!best || score(t) > score(best)) best = t;
  return best;
}

async function closeAdvertisement(page) {
  const ad = await inspect(page, 'tree AdNetwork/FullScreenAd');
  if (!ad.ok || !ad.tree.activeInHierarchy) return false;
  const close = await waitFor('the advertisement\'s close button', async () => {
    const c = await inspect(page, 'tree AdNetwork/FullScreenAd/Card/ButtonClose');
    return c.ok && c.tree.activeInHierarchy ? c.tree : null;
  }, 15);
  await tapNode(page, close);
  await sleep(500);
  return true;
}

async function memory(page, cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  const metrics = (await cdp.send('Performance.getMetrics')).metrics;
  const js = metrics.find((m) => m.name === 'JSHeapUsedSize').value;
  const wasm = await page.evaluate(() => (typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : HEAP8.length));
  return {js, wasm};
}

const site = await serveSite(path.join(root, 'build/web/site'));
const {browser, close} = await launchBrowser();
try {
  const {page} = await phonePage(browser);
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await page.goto(site.url, {waitUntil: 'load'});
  await waitFor('the first level', async () => {
    const v = await look(page);
    return v && v.board.some((t) => t.pickable);
  }, 60);
  const start = await memory(page, cdp);
  console.log(`at the first level: wasm heap ${MB(start.wasm)}, JS heap ${MB(start.js)}`);
  let personSeconds = 0, levels = 0, wins = 0, taps = 0, peak = {...start};
  const began = Date.now();
  while (personSeconds < minutes * 60) {
    const view = await look(page);
    if (!view) {
      await sleep(200);
      continue;
    }
    if (await closeAdvertisement(page)) continue;
    const ended = view.winShown ? 'ButtonNext' : view.loseShown ? 'ButtonReplay' : null;
    if (ended) {
      await sleep(1200);  // the panel's entrance
      const button = findNamed((await look(page)).root, ended);
      if (!button || !button.rect) continue;
      await tapNode(page, button);
      levels++;
      if (ended === 'ButtonNext') wins++;
      personSeconds += PACE.level;
      await sleep(1500);
      await closeAdvertisement(page);
      const m = await memory(page, cdp);
      peak = {js: Math.max(peak.js, m.js), wasm: Math.max(peak.wasm, m.wasm)};
      console.log(`level ${levels} (${ended === 'ButtonNext' ? 'won' : 'lost'}), ${Math.round(personSeconds / 60)} min of play: ` +
        `wasm heap ${MB(m.wasm)}, JS heap ${MB(m.js)}`);
      continue;
    }
    const tile = chooseTile(view);
    if (!tile) {
      await sleep(200);
      continue;
    }
    await tapAt(page, tile.x, tile.y);
    taps++;
    personSeconds += PACE.tap;
    await sleep(350);
  }
  const end = await memory(page, cdp);
  console.log(`after ${levels} levels (${wins} won, ${taps} taps; ${minutes} minutes at a person's pace, ` +
    `${Math.round((Date.now() - began) / 60000)} minutes here): wasm heap ${MB(end.wasm)}, JS heap ${MB(end.js)}; ` +
    `peak wasm heap ${MB(peak.wasm)}, peak JS heap ${MB(peak.js)}`);
} finally {
  await close();
  await site.close();
}
