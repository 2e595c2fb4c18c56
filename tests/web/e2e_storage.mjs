// The player's data with more than one tab and a page closed mid-save, in a browser profile of
// its own. Two pages on one site: the second says the game is open in another tab, starts
// nothing and writes nothing; its Play here makes the first save what it had (a tap made less
// than a second before), stop and say so, and the second plays on from there; the stopped
// tab's own Play here takes it back the same way. Then the writer's write-backs to IndexedDB
// are held open (its puts never answer), it wins the level and is closed: the next page still
// has the win, from the synchronous copy. An older synchronous copy never overwrites
// IndexedDB's newer data.
import path from 'node:path';
import {inspect, phonePage, sleep, tapAt, waitFor} from './phone.mjs';
import {bestTile, look, playUntilResult} from './play_view.mjs';

const otherTabText = (page) => page.evaluate(() => {
  const box = document.getElementById('other-tab');
  return box && getComputedStyle(box).display !== 'none' ? box.querySelector('p').textContent : '';
});

const storage = (page) => page.evaluate(() => {
  const s = window.Module && Module.tessaroStorage;
  return s ? {busy: s.busy, again: s.again, writes: s.writes} : null;
});

const record = async (page) => (await inspect(page, 'prefs')).prefs.Tessaro || '';
const unlocked = (text) => Number((text.match(/UnlockLevel&gt;(\d+)/) || text.match(/<UnlockLevel>(\d+)/) || [])[1]);

async function levelOnScreen(page, what) {
  return waitFor(what, async () => {
    const v = await look(page);
    return v && v.levelText && v.board.some((t) => t.pickable) ? v : null;
  }, 60);
}

async function oneWriter({context, siteUrl, outDir, check, log}) {
  const {page: first} = await phonePage(context, log);
  await first.goto(siteUrl, {waitUntil: 'load'});
  await levelOnScreen(first, 'Level 1 in the first tab');
  await waitFor('the first write-back', async () => ((await storage(first)) || {}).writes > 0, 20);

  const {page: second} = await phonePage(context, log);
  await second.goto(siteUrl, {waitUntil: 'load'});
  const told = await waitFor('the second tab to say so', () => otherTabText(second), 60);
  await sleep(500);
  await second.screenshot({path: path.join(outDir, 'storage-1-second-tab.png')});
  check(told === 'Tessaro is open in another tab.', `the second tab says: "${told}"`);
  check(await second.evaluate(() => !Module.calledRun && Module.tessaroStorage.writes === 0),
    'the second tab starts no game and writes nothing');

  // A tap, then Play here at once: the first tab's change is within its second, not yet written,
  // and the first tab stays in front (hidden, it would have saved at its pause).
  await first.bringToFront();
  await sleep(500);
  let view = await look(first);
  const writesBefore = (await storage(first)).writes;
  const tapped = Date.now();
  await tapAt(first, bestTile(view).x, bestTile(view).y);
  view = await waitFor('the tile in the tray', async () => {
    const v = await look(first);
    return v.tray.length ? v : null;
  }, 5);
  const tray = view.tray.map((t) => t.icon);
  // Two windows side by side: the second is pressed while the first is still shown (a page
  // behind another takes no touches here, so the press is a click).
  await second.evaluate(() => document.querySelector('#other-tab button').click());
  const askedAfter = Date.now() - tapped;
  const shown = await first.evaluate(() => document.visibilityState);
  const stopped = await waitFor('the first tab to stop', () => otherTabText(first), 20);
  check(/another tab/.test(stopped) && /saved/.test(stopped), `the first tab stops and says: "${stopped}"`);
  await second.bringToFront();
  view = await levelOnScreen(second, 'the game in the second tab');
  check(shown === 'visible' && askedAfter < 1000 && tray.length === 1 && JSON.stringify(view.tray.map((t) => t.icon)) === JSON.stringify(tray),
    `the second tab plays on with the tile picked in the first (${shown}) ${askedAfter} ms before (${view.tray.length} of ${tray.length})`);

  // Whatever the stopped tab is told, it writes nothing more.
  const writesStopped = (await storage(first)).writes;
  const framesStopped = (await inspect(first, 'screen')).frames;
  await first.bringToFront();
  await first.evaluate(() => window.dispatchEvent(new Event('pageshow')));
  await first.touchscreen.tap(180, 60);  // beside the box, on the game it covers
  await sleep(1500);
  await first.screenshot({path: path.join(outDir, 'storage-2-first-tab-stopped.png')});
  const after = await storage(first);
  check(writesStopped > writesBefore && after.writes === writesStopped && !after.busy,
    `the first tab wrote its save before it let go, then nothing (${writesBefore}, ${writesStopped}, ${after.writes})`);
  check((await inspect(first, 'screen')).frames === framesStopped, 'the stopped tab runs no frame');

  // The stopped tab's own Play here starts it afresh and takes the data back.
  await first.evaluate(() => document.querySelector('#other-tab button').click());
  const back = await waitFor('the second tab to stop', () => otherTabText(second), 60);
  view = await levelOnScreen(first, 'the game back in the first tab');
  check(/another tab/.test(back) && !(await otherTabText(first)) && view.tray.length === tray.length,
    `the stopped tab's Play here takes the game back (the other says: "${back}")`);
  await second.close();
  return first;
}

async function closedMidWriteBack({context, siteUrl, page, check, outDir}) {
  await page.bringToFront();
  const before = unlocked(await record(page));
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    // A held put writes nothing and keeps its transaction open: it never completes.
    IDBObjectStore.prototype.put = function (...args) {
      if (!window.tessaroHoldWrites) return put.apply(this, args);
      const store = this;
      const spin = () => { store.count().onsuccess = spin; };
      spin();
      return {};
    };
    window.tessaroHoldWrites = true;
  });
  const view = await playUntilResult(page);
  check(view.winShown, 'the writer wins level 1 while its write-backs are held');
  const held = await storage(page);
  check(held.busy, 'a write-back is still running when the page closes');
  await page.close({runBeforeUnload: true});

  const {page: next} = await phonePage(context, []);
  const warnings = [];
  next.on('console', (m) => warnings.push(m.text()));
  await next.goto(siteUrl, {waitUntil: 'load'});
  await waitFor('the next page', async () => (await inspect(next, 'prefs')).ok, 60);
  await sleep(1500);
  await next.screenshot({path: path.join(outDir, 'storage-3-after-close.png')});
  const kept = unlocked(await record(next));
  check(kept > before, `the win is kept across the close (unlocked ${before} before, ${kept} after)`);
  check(warnings.some((w) => /synchronous copy/.test(w)), 'the page says it started from the synchronous copy');

  // An older copy in localStorage (a save that was never the last) loses to IndexedDB's.
  await waitFor('the restored data written back', async () => {
    const s = await storage(next);
    return s && !s.busy && !s.again && s.writes > 0;
  }, 20);
  await next.evaluate(() => localStorage.setItem('tessaro-data', JSON.stringify({generation: 1,
    files: {'prefs.xml': '<?xml version="1.0"?><map/>'}})));
  await next.reload({waitUntil: 'load'});
  await waitFor('the page after the reload', async () => (await inspect(next, 'prefs')).ok, 60);
  check(unlocked(await record(next)) === kept, 'an older synchronous copy does not overwrite newer data');
  await next.close();
}

export async function checkStorage({browser, siteUrl, outDir, check, log}) {
  const context = await browser.createBrowserContext();
  try {
    const writer = await oneWriter({context, siteUrl, outDir, check, log});
    await closedMidWriteBack({context, siteUrl, page: writer, check, outDir});
  } finally {
    await context.close();
  }
}
