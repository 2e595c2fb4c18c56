// Web build figures, measured and printed (not a test): the site's download size per file
// (gzipped), the time from navigation to the first playable Play frame plain and with the CPU
// throttled 4×, against the desktop window's first playable frame in the same run (the same
// moment from the same frame log: the first frame drawn after the Play stage is built), the
// engine's work per frame while level 281 (144 tiles; the largest boards, levels 270 and 290,
// have 225) flies in, the page's CPU and the textures held at rest on it, and the slow-phone
// profile (phone_profile.mjs: 150 ms, 1.6 Mbit/s, CPU 4x), cold and warm, served gzipped and
// then brotli. Run through bench/web/run.sh (it builds both and starts an X server).
//   node bench/web/bench.mjs [ROUNDS]
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';
import {serveSite} from '../../tests/web/site_server.mjs';
import {inspect, launchBrowser, phonePage, sleep, waitFor} from '../../tests/web/phone.mjs';
import {findNamed, tapNode} from '../../tests/web/play_view.mjs';
import {becomePlayer} from '../../tests/web/player_record.mjs';
import {phoneVisits, SLOW_PHONE} from './phone_profile.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build/web/site');
const desktop = path.join(root, 'build/default/app/tessaro');
const rounds = Number(process.argv[2] || 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (s) => `${Math.round(s * 1000)} ms`;

// "frame <s> <drawn> <ms> <draw calls> <texture bytes>" and "mark <s> <what>" lines.
function parseFrameLog(text) {
  const frames = [], marks = [];
  for (const line of text.split('\n')) {
    const f = line.split(' ');
    if (f[0] === 'frame') frames.push({t: Number(f[1]), drawn: f[2] === '1', work: Number(f[3]) / 1000, textures: Number(f[5] || 0)});
    else if (f[0] === 'mark') marks.push({t: Number(f[1]), what: f.slice(2).join(' ')});
  }
  return {frames, marks};
}

// The first frame drawn after the Play stage was built: its end, in the log's seconds.
function firstPlayable(log) {
  const play = log.marks.find((m) => m.what === 'stage Play');
  if (!play) return null;
  const frame = log.frames.find((f) => f.drawn && f.t >= play.t - 1e-4);
  return frame ? frame.t + frame.work : null;
}

const monotonic = () => Number(process.hrtime.bigint()) / 1e9;  // the frame log's clock

async function desktopStartup() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaro-bench-'));
  const logFile = path.join(data, 'frames.log');
  const t0 = monotonic();
  const game = spawn(desktop, ['--data-dir', data, '--screen', '540x960'], {env: {...process.env, TESSARO_FRAME_LOG: logFile},
    stdio: 'ignore'});
  let playable = null;
  while (playable === null && monotonic() - t0 < 20) {
    await sleep(5);
    if (fs.existsSync(logFile)) playable = firstPlayable(parseFrameLog(fs.readFileSync(logFile, 'utf8')));
  }
  game.kill('SIGTERM');
  await new Promise((r) => game.once('exit', r));
  fs.rmSync(data, {recursive: true, force: true});
  return playable === null ? NaN : playable - t0;
}

async function readFrameLog(page) {
  return parseFrameLog(await page.evaluate(() => {
    try {
      return Module.FS.readFile('/tmp/frame.log', {encoding: 'utf8'});
    } catch (e) {
      return '';
    }
  }));
}

// A first visit in a fresh profile: nothing cached, no player data. Seconds from navigation.
async function browserStartup(browser, url, throttle) {
  const context = await browser.createBrowserContext();
  const {page, cdp} = await phonePage(context);
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  await page.goto(url + '?frame-log', {waitUntil: 'load'});
  const playable = await waitFor('the first playable frame', async () => firstPlayable(await readFrameLog(page)), 120);
  await context.close();
  return playable;  // the page's clock starts at navigation
}

const out = [];
const say = (line) => {
  console.log(line);
  out.push(line);
};

// Download size.
let total = 0, totalGz = 0;
say('download (first visit), per file: bytes, gzipped');
for (const name of fs.readdirSync(site).sort()) {
  const body = fs.readFileSync(path.join(site, name));
  const gz = zlib.gzipSync(body, {level: 9}).length;
  total += body.length;
  totalGz += gz;
  say(`  ${name.padEnd(22)} ${String(body.length).padStart(9)} ${String(gz).padStart(9)}`);
}
say(`  ${'whole site'.padEnd(22)} ${String(total).padStart(9)} ${String(totalGz).padStart(9)}  (goal: at most 5 MB gzipped: ${totalGz <= 5e6 ? 'met' : 'NOT met'})`);

// The slow phone, cold and warm, served gzipped (the goals' measure) and then with brotli (what the
// project's server and most hosts send to a browser that takes it).
for (const encodings of [['gzip'], ['br', 'gzip']]) {
  const compressed = await serveSite(site, {encodings});
  try {
    const visits = await phoneVisits(compressed.url, rounds, async (page) => firstPlayable(await readFrameLog(page)));
    const s = (x) => `${x.toFixed(2)} s`;
    say(`slow phone (${SLOW_PHONE.latency} ms, ${SLOW_PHONE.downloadThroughput * 8 / 1e6} Mbit/s, CPU ${SLOW_PHONE.cpu}x), ` +
        `served ${encodings[0]}, median of ${rounds}:`);
    for (const kind of ['cold', 'warm']) {
      const v = visits[kind];
      const m = (f) => median(v.map(f));
      say(`  ${kind}: first drawn page ${s(m((x) => x.paint))}, first progress ${s(m((x) => x.progress))}, ` +
          `first playable frame ${s(m((x) => x.playable))}, ${m((x) => x.bytes.total)} bytes on the wire before it`);
      const {files, encodings: sent} = v[0].bytes;
      say(`    before play (first round): ${Object.keys(files).sort().map((f) => `${f} ${files[f]}`).join(', ')}; ` +
          `by encoding: ${JSON.stringify(sent)}`);
    }
    const playable = median(visits.cold.map((x) => x.playable)), warm = median(visits.warm.map((x) => x.playable));
    const bytes = median(visits.cold.map((x) => x.bytes.total));
    say(`  cold: every later part here ${s(median(visits.cold.map((x) => x.rest)))} after navigation, ` +
        `${median(visits.cold.map((x) => x.all))} bytes in all (the service worker's copy included)`);
    say(`  goals: first playable within 5 s cold ${playable <= 5 ? 'met' : 'NOT met'}, within 1 s warm ${warm <= 1 ? 'met' : 'NOT met'}, ` +
        `at most 1 MB before play ${bytes <= 1e6 ? 'met' : 'NOT met'}`);
  } finally {
    await compressed.close();
  }
}

const server = await serveSite(site);
const {browser, close} = await launchBrowser();
try {
  const rows = [];
  for (let r = 0; r < rounds; r++) {
    const row = {desktop: await desktopStartup(), web: await browserStartup(browser, server.url, 1),
      throttled: await browserStartup(browser, server.url, 4)};
    rows.push(row);
    say(`round ${r + 1}: first playable frame: desktop window ${ms(row.desktop)}, browser ${ms(row.web)}, browser at 4x CPU throttle ${ms(row.throttled)}`);
  }
  const d = median(rows.map((x) => x.desktop)), w = median(rows.map((x) => x.web)), t = median(rows.map((x) => x.throttled));
  say(`first playable frame (median of ${rounds}): desktop ${ms(d)}, browser ${ms(w)} (${(w / d).toFixed(2)}x; goal at most 1.5x: ${w <= 1.5 * d ? 'met' : 'NOT met'}), ` +
      `throttled 4x ${ms(t)} (${(t / d).toFixed(2)}x)`);

  // Level 281's entrance, as the window's figures take it: a player at that level (the record edited
  // in the page's storage).
  const context = await browser.createBrowserContext();
  const {page, cdp} = await phonePage(context);
  await page.goto(server.url, {waitUntil: 'load'});
  await becomePlayer(page, {level: 280});
  await page.goto(server.url + '?frame-log', {waitUntil: 'load'});
  const start = await waitFor('level 281 on screen', async () => firstPlayable(await readFrameLog(page)), 60);
  await sleep(1500);
  const log = await readFrameLog(page);
  const entrance = log.frames.filter((f) => f.t >= start - 0.05 && f.t <= start + 0.8);
  const works = entrance.map((f) => f.work * 1000);
  const gaps = entrance.slice(1).map((f, i) => (f.t - entrance[i].t) * 1000);
  const slow = works.filter((x) => x > 16.7).length;
  say(`level 281 entrance (${entrance.length} frames in 0.8 s): engine work per frame mean ${(works.reduce((a, b) => a + b, 0) / works.length).toFixed(1)} ms, ` +
      `longest ${Math.max(...works).toFixed(1)} ms, frames over 16.7 ms: ${slow} (goal: none: ${slow === 0 ? 'met' : 'NOT met'}); ` +
      `longest gap between frames ${Math.max(...gaps).toFixed(1)} ms`);

  // At rest on that board: frames run and the page's CPU in 10 s.
  await sleep(3000);
  const before = (await cdp.send('Performance.getMetrics').catch(async () => {
    await cdp.send('Performance.enable');
    return cdp.send('Performance.getMetrics');
  })).metrics;
  const framesBefore = (await readFrameLog(page)).frames.length;
  const t0 = monotonic();
  await sleep(10000);
  const seconds = monotonic() - t0;
  const after = (await cdp.send('Performance.getMetrics')).metrics;
  const framesAfter = (await readFrameLog(page)).frames.length;
  const metric = (list, name) => (list.find((m) => m.name === name) || {value: 0}).value;
  const busy = metric(after, 'TaskDuration') - metric(before, 'TaskDuration');
  say(`at rest on level 281: ${framesAfter - framesBefore} frames run in ${seconds.toFixed(1)} s; the page's main thread busy ` +
      `${(100 * busy / seconds).toFixed(1)} % of the time (scripts ${(100 * (metric(after, 'ScriptDuration') - metric(before, 'ScriptDuration')) / seconds).toFixed(1)} %)`);

  // Textures held per screen (the frame log's last column; the phone's 1080 px wide screen shows
  // every picture at full detail): the board, the pause dialog over it, the board once it closed.
  const held = async () => {
    const frames = (await readFrameLog(page)).frames;
    return frames.length ? (frames[frames.length - 1].textures / 1048576).toFixed(1) + ' MB' : '?';
  };
  const node = async (...path) => path.reduce((n, name) => n && findNamed(n, name), (await inspect(page, 'tree')).tree);
  const onBoard = await held();
  await tapNode(page, await node('Hud', 'ButtonPause'));
  await sleep(1500);
  const withPause = await held();
  const closeButton = await node('DialogPause', 'ButtonPause');
  if (closeButton) await tapNode(page, closeButton);
  await sleep(1500);
  say(`textures held on level 281's board ${onBoard}; with the pause dialog open ${withPause}; after it closed ${await held()}`);
  await context.close();
} finally {
  await close();
  await server.close();
}
fs.mkdirSync(path.join(root, 'build/web'), {recursive: true});
fs.writeFileSync(path.join(root, 'build/web/bench.txt'), out.join('\n') + '\n');
