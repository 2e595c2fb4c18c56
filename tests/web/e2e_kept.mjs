// A level in progress survives a reload: two taps on the board, the write-back to IndexedDB,
// a reload, and the same board comes back at rest: every tile with its picture, whether it
// answers a tap and where it is on screen, and the tray in slot order.
import {inspect, sleep, tapAt, waitFor} from './phone.mjs';
import {bestTile, look} from './play_view.mjs';

const seen = (view) => ({
  level: view.levelText,
  board: view.board.map((t) => `${t.path} ${t.icon} ${t.pickable} ${Math.round(t.x)},${Math.round(t.y)}`).sort(),
  tray: view.tray.map((t) => `${t.path} ${t.icon}`),
});

export async function reloadMidLevel(page, check, shot) {
  const writesBefore = await page.evaluate(() => Module.tessaroStorage.writes);
  let view = await look(page);
  for (let taps = 0; taps < 2; taps++) {
    await tapAt(page, bestTile(view).x, bestTile(view).y);
    await sleep(650);
    view = await look(page);
  }
  // A change is written within a second, then written back to IndexedDB.
  await sleep(1200);
  await waitFor('the kept game written back', () => page.evaluate((before) => {
    const s = Module.tessaroStorage;
    return s.kept && !s.busy && !s.again && s.writes > before;
  }, writesBefore), 10);
  const before = seen(await look(page));
  const kept = JSON.parse((await inspect(page, 'prefs')).prefs['Tessaro.game'] || '{}');
  check(kept.tray && kept.tray.length === before.tray.length, `the kept game holds the tray's ${before.tray.length} tiles`);
  await shot('7-mid-level');

  await page.reload({waitUntil: 'load'});
  view = await waitFor('the board after the reload', async () => {
    const v = await look(page);
    return v && v.board.length ? v : null;
  }, 60);
  // Taken up at rest: the first look after the load already shows every tile in its place.
  const after = seen(view);
  await shot('8-mid-level-reloaded');
  check(after.level === before.level, `after the reload mid-level: ${after.level} (was ${before.level})`);
  check(JSON.stringify(after.tray) === JSON.stringify(before.tray), `the same tray (${after.tray.length} tiles)`);
  const moved = before.board.filter((t, i) => t !== after.board[i]);
  check(after.board.length === before.board.length && moved.length === 0,
    `the same board at rest (${after.board.length} tiles, ${moved.length} differ${moved.length ? ': ' + moved[0] : ''})`);
}
