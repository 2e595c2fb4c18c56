// The game in a phone's browser, end to end: a fresh player plays the tutorial with touch taps,
// wins level 1, presses Next, opens the store page, hides and shows the page (pause and resume),
// reloads it offline (from the service worker) and finds Level 2 with the tutorial done, taps twice
// and reloads mid-level to find the same board (e2e_kept.mjs); then a window that keeps no data
// plays and says so once; then sound as a phone treats it (e2e_sound.mjs), other screen shapes
// (e2e_shapes.mjs), the page before the game (e2e_page.mjs), a new build reaching a returning
// player (e2e_update.mjs), the assets that come after the first download (e2e_parts.mjs), and two
// tabs on one player's data and a page closed mid-save (e2e_storage.mjs).
// Screenshots of each step go to OUT_DIR. Usage: node e2e.mjs SITE_DIR OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import {serveSite} from './site_server.mjs';
import {inspect, launchBrowser, phonePage, sleep, tapAt, waitFor} from './phone.mjs';
import {bestTile, findNamed, look, tapNode} from './play_view.mjs';
import {reloadMidLevel} from './e2e_kept.mjs';
import {checkPage} from './e2e_page.mjs';
import {checkServer} from './e2e_serve.mjs';
import {checkUpdate} from './e2e_update.mjs';
import {checkLaterParts} from './e2e_parts.mjs';
import {checkStorage} from './e2e_storage.mjs';
import {checkScreenShapes} from './e2e_shapes.mjs';
import {checkPhoneSound} from './e2e_sound.mjs';

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error('usage: node e2e.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

const site = await serveSite(siteDir);
await checkServer(site, siteDir, check);
const {browser, close} = await launchBrowser();
const log = [];
let playLogLength = Infinity;  // the lines logged in play (the last checks break things on purpose)
try {
  const {page, notch} = await phonePage(browser, log);
  const shot = (name) => page.screenshot({path: path.join(outDir, name + '.png')});
  // Counts the page's vibrations (the haptics) without shaking anything.
  await page.evaluateOnNewDocument(() => {
    window.tessaroVibrations = 0;
    navigator.vibrate = () => ++window.tessaroVibrations > 0;
  });
  const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  await page.goto(site.url, {waitUntil: 'load'});

  let view = await waitFor('Level 1 on screen', async () => {
    const v = await look(page);
    return v && v.levelText === 'Level 1' && v.board.some((t) => t.pickable) ? v : null;
  }, 60);
  await sleep(1500);  // the board's entrance
  view = await look(page);
  await shot('1-level-1');
  check(view.handShown, 'a fresh player gets the tutorial');
  const parts = await inspect(page, 'parts');
  check(parts.ok && parts.wanted.length === 0, `the first download holds all that the first screen draws (asked for first: ${JSON.stringify(parts.wanted)})`);
  const screen = await inspect(page, 'screen');
  check(screen.screen.width === 1080 && screen.screen.height === 2340, `the game fills the 1080 x 2340 screen (${screen.screen.width} x ${screen.screen.height})`);
  if (notch) {
    const safe = screen.safeArea;
    check(Math.round(safe.y + safe.height) === 2340 - 32 * 3, `the notch's inset is the safe area's top (safe area ${JSON.stringify(safe)})`);
  }

  // A browser that wants a gesture before sound (phones do) gets it from the first touch.
  const soundAtStart = await sound();

  // The tutorial, then the rest of the level, tile by tile with one finger.
  let taps = 0;
  while (!view.winShown && !view.loseShown && taps < 60) {
    const tile = bestTile(view);
    if (!tile) {
      await sleep(300);
      view = await look(page);
      continue;
    }
    await tapAt(page, tile.x, tile.y);
    taps++;
    await sleep(650);
    view = await look(page);
    if (taps === 1) check(await sound() === 'running', `sound ${soundAtStart} before the first touch, ${await sound()} after it`);
    if (taps === 3) await shot('2-tutorial-taps');
  }
  await waitFor('the win panel', async () => (view = await look(page)).winShown, 10).catch(() => {});
  await sleep(1500);
  view = await look(page);
  await shot('3-won-level-1');
  check(view.winShown, `level 1 won with ${taps} taps`);

  await tapNode(page, findNamed(view.root, 'ButtonNext'));
  await sleep(1500);
  // A full-screen advertisement may come between levels.
  const ads = await inspect(page, 'tree AdNetwork/FullScreenAd/Card/ButtonClose');
  if (ads.ok && ads.tree.activeInHierarchy) {
    await tapNode(page, ads.tree);
    await sleep(800);
  }
  view = await waitFor('Level 2', async () => {
    const v = await look(page);
    return v && v.levelText === 'Level 2' ? v : null;
  }, 20);
  await sleep(1500);
  await shot('4-level-2');
  check(!view.handShown && view.boostersShown, 'level 2: no tutorial, boosters shown');
  const vibrations = await page.evaluate(() => window.tessaroVibrations);
  check(vibrations > 0, `the haptics vibrate the phone (${vibrations} times)`);

  // The pause dialog's Rate opens the store page in a new tab.
  await tapNode(page, findNamed(view.root, 'ButtonPause'));
  const rate = await waitFor('the pause dialog', async () => {
    const tree = (await inspect(page, 'tree')).tree;
    const button = findNamed(tree, 'ButtonRate');
    return button && button.activeInHierarchy && button.rect ? {tree, button} : null;
  }, 10);
  await sleep(600);  // the dialog's entrance
  const opened = new Promise((resolve) => browser.once('targetcreated', (target) => resolve(target.url())));
  await tapNode(page, findNamed((await inspect(page, 'tree')).tree, 'ButtonRate'));
  const storeUrl = await Promise.race([opened, sleep(5000).then(() => '')]);
  check(/^https:\/\/play\.google\.com\//.test(storeUrl), `Rate opens the store page in a new tab (${storeUrl})`);
  for (const p of await browser.pages()) if (p !== page) await p.close();
  await page.bringToFront();
  await tapNode(page, findNamed((await inspect(page, 'tree')).tree, 'ButtonResume'));
  await sleep(800);
  void rate;

  // Hiding the page is the app's pause: no frames run until it shows again.
  const setVisible = (visible) => page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', {value: v ? 'visible' : 'hidden', configurable: true});
    Object.defineProperty(document, 'hidden', {value: !v, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);
  await inspect(page, 'events');
  await setVisible(false);
  const hiddenAt = (await inspect(page, 'screen')).frames;
  await sleep(1000);
  const hiddenLater = (await inspect(page, 'screen')).frames;
  const pauseEvents = (await inspect(page, 'events')).events;
  check(hiddenLater === hiddenAt, `no frames while hidden (${hiddenLater - hiddenAt})`);
  const soundHidden = await sound();
  check(soundHidden === 'suspended', `the sound stops with the page (${soundHidden})`);
  await setVisible(true);
  await sleep(500);
  const shownLater = (await inspect(page, 'screen')).frames;
  check(shownLater > hiddenLater, `frames again once shown (${shownLater - hiddenLater})`);
  check(await sound() === 'running', `the sound comes back with the page (${await sound()})`);
  check(pauseEvents.every((e) => e.service !== 'audio' || e.name !== 'play'), 'no sound starts while hidden');

  // The record reaches IndexedDB after the save; a reload reads it back.
  await waitFor('the write-back', () => page.evaluate(() => {
    const s = Module.tessaroStorage;
    return s.kept && !s.busy && !s.again && s.writes > 0;
  }), 10);
  const prefs = (await inspect(page, 'prefs')).prefs;
  check(/<TutDone>true<\/TutDone>/.test(prefs.Tessaro || ''), 'the saved record has the tutorial done');
  // The second visit comes from the service worker's cache: the network is cut first.
  await waitFor('the offline cache', () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.active || !navigator.serviceWorker.controller && !registration.active) return false;
    const names = await caches.keys();
    const cache = names.find((n) => n.startsWith('tessaro-'));
    return !!cache && (await (await caches.open(cache)).keys()).length >= 6;
  }), 30);
  await page.setOfflineMode(true);
  await page.reload({waitUntil: 'load'});
  view = await waitFor('Level 2 after the reload', async () => {
    const v = await look(page);
    return v && v.levelText && v.board.length ? v : null;
  }, 60);
  await sleep(1500);
  view = await look(page);
  await shot('5-after-reload');
  check(view.levelText === 'Level 2', `after the reload: ${view.levelText}`);
  check(!view.handShown, 'after the reload: the tutorial stays done');
  check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the reload, offline, came from the service worker');
  await reloadMidLevel(page, check, shot);
  await page.setOfflineMode(false);
  await page.close();

  // A window that keeps nothing (no IndexedDB): the game plays and says so once.
  const {page: bare} = await phonePage(browser, log);
  await bare.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', {value: undefined}));
  await bare.goto(site.url, {waitUntil: 'load'});
  const fresh = await waitFor('Level 1 without storage', async () => {
    const v = await look(bare);
    return v && v.levelText === 'Level 1' && v.board.length ? v : null;
  }, 60);
  await sleep(1000);
  await bare.screenshot({path: path.join(outDir, '6-no-storage.png')});
  const notice = await bare.evaluate(() => {
    const n = document.getElementById('notice');
    return getComputedStyle(n).display !== 'none' ? n.textContent : '';
  });
  check(fresh.handShown && /progress will not be kept/.test(notice), `without storage the game plays and says: "${notice}"`);
  await bare.close();

  // Sound as a phone treats it, then other screen shapes, on the record kept above (Level 2 under
  // way, the tutorial done).
  await checkPhoneSound({browser, siteUrl: site.url, check, log});
  await checkScreenShapes({browser, siteUrl: site.url, check, outDir, log});
  playLogLength = log.length;  // what follows fails downloads on purpose
  await checkPage(browser, {siteDir, outDir, check, log});
  await checkUpdate(browser, {siteDir, outDir, check, log});
  await checkLaterParts({browser, site, outDir, check, log});
  await checkStorage({browser, siteUrl: site.url, outDir, check, log});
} finally {
  await close();
  await site.close();
}

const errors = log.filter((l) => l.startsWith('page error'));
check(errors.length === 0, 'no errors on the page' + (errors.length ? ': ' + errors.join('; ') : ''));
// Normal play warns of nothing. Expected: the window without storage says why (its own page).
const expectedWarnings = [/cannot be kept in this browser/];
const warnings = log.slice(0, playLogLength).filter((l) => l.startsWith('console ') && !expectedWarnings.some((w) => w.test(l)));
check(warnings.length === 0, 'no console warnings or errors in play' + (warnings.length ? ': ' + [...new Set(warnings)].join('; ') : ''));
fs.writeFileSync(path.join(outDir, 'console.log'), log.join('\n') + '\n');
console.log(failures ? `${failures} checks failed` : 'every check held');
process.exit(failures ? 1 : 0);
