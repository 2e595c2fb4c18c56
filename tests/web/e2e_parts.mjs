// The later downloads of the assets, end to end: the program compiles while it downloads (streaming,
// served as application/wasm); a returning player whose theme is a later part waits for it behind
// the loading overlay and then plays a level in it with touch taps; a dialog opened while its art
// is still on its way opens at once, asks for that part first and shows the art once it is here;
// a part the server fails is tried again and arrives once the server answers.
// The parts are held back at the server's door (the page bypasses its service worker) to make
// "not here yet" last as long as the test needs.
import path from 'node:path';
import {inspect, phonePage, sleep, tapAt, waitFor} from './phone.mjs';
import {bestTile, findNamed, look, tapNode} from './play_view.mjs';
import {becomePlayer} from './player_record.mjs';

// Requests for the named parts wait until their part is released.
async function holdParts(page, names) {
  const holding = new Set(names);
  const held = [];
  const partOf = (request) => (new URL(request.url()).pathname.match(/tessaro-([a-z0-9]+)(\.[0-9a-f]{12})?\.data$/) || [])[1];
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (holding.has(partOf(request))) held.push(request);
    else request.continue();
  });
  return {
    held: () => held.map(partOf),
    release: (name) => {
      holding.delete(name);
      for (const r of held.filter((r) => partOf(r) === name)) {
        held.splice(held.indexOf(r), 1);
        r.continue();
      }
    },
  };
}

// The pictures a subtree's images show.
function pictures(node, out = []) {
  for (const c of node.components || []) if (c.sprite) out.push(c.sprite);
  for (const child of node.children || []) pictures(child, out);
  return out;
}

export async function checkLaterParts({browser, site, outDir, check, log}) {
  const siteUrl = site.url;
  // A returning player with theme 3, which the first download leaves out.
  const context = await browser.createBrowserContext();
  const {page} = await phonePage(context, log);
  await page.evaluateOnNewDocument(() => {
    window.tessaroStreamed = [];
    for (const name of ['compileStreaming', 'instantiateStreaming']) {
      const streaming = WebAssembly[name];
      WebAssembly[name] = function (source, ...rest) {
        return Promise.resolve(source).then((response) => {
          window.tessaroStreamed.push(response.headers.get('Content-Type'));
          return streaming.call(WebAssembly, response, ...rest);
        });
      };
    }
  });
  await page.goto(siteUrl, {waitUntil: 'load'});
  await becomePlayer(page, {level: 1, theme: 3});
  const streamed = await page.evaluate(() => window.tessaroStreamed);
  check(streamed.length === 1 && streamed[0] === 'application/wasm',
    `the program compiles while it downloads, served as application/wasm (${JSON.stringify(streamed)})`);

  const gate = await holdParts(page, ['theme3', 'dialogs']);
  await page.reload({waitUntil: 'load'});
  await waitFor('the theme asked for', () => gate.held().includes('theme3'), 30);
  await sleep(1500);
  const waiting = await inspect(page, 'tree');
  const stage = (waiting.tree.children || []).map((c) => c.name);
  check(!stage.includes('Play') && (await inspect(page, 'parts')).wanted.includes('theme3'),
    `without its theme the player waits behind the loading overlay (stages ${JSON.stringify(stage)})`);
  await page.screenshot({path: path.join(outDir, 'parts-1-theme-on-its-way.png')});

  // The theme arrives (the dialogs' part still waits).
  gate.release('theme3');
  let view = await waitFor('Level 2 in theme 3', async () => {
    const v = await look(page);
    return v && v.levelText === 'Level 2' && v.board.some((t) => t.pickable) ? v : null;
  }, 60);
  await sleep(1500);
  view = await look(page);
  const shown = pictures(view.named('Board'));
  check(shown.some((p) => /Icons\/3\//.test(p)) && !shown.some((p) => /Icons\/[0-24-5]\//.test(p)),
    `the board shows theme 3's pictures (${shown.filter((p) => /Icons/.test(p)).slice(0, 3).join(', ')}, ...)`);
  await page.screenshot({path: path.join(outDir, 'parts-2-theme-3.png')});

  // Play it with one finger until a triple clears (or the level ends).
  let taps = 0, cleared = false;
  const before = view.board.length;
  while (!cleared && !view.winShown && !view.loseShown && taps < 40) {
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
    cleared = view.board.length + view.tray.length <= before - 3;
  }
  check(cleared, `theme 3's tiles pick and clear by touch (${taps} taps)`);

  // The pause dialog while its art is on its way: it opens, and its art comes first.
  await tapNode(page, findNamed(view.root, 'ButtonPause'));
  await waitFor('the pause dialog', async () => {
    const button = findNamed((await inspect(page, 'tree')).tree, 'ButtonResume');
    return button && button.activeInHierarchy && button.rect;
  }, 10);
  await sleep(800);
  const asked = (await inspect(page, 'parts')).wanted;
  check(asked.includes('dialogs'), `the dialog's art is asked for first (${JSON.stringify(asked)})`);
  await page.screenshot({path: path.join(outDir, 'parts-3-dialog-art-on-its-way.png')});
  gate.release('dialogs');
  await waitFor('the dialogs\' part', async () => !(await inspect(page, 'parts')).pending.includes('dialogs'), 30);
  await sleep(800);
  await page.screenshot({path: path.join(outDir, 'parts-4-dialog-art-here.png')});
  await context.close();

  // A part the server fails: the game plays on, the page says so and tries again, and the part
  // arrives once the server answers.
  const failing = await browser.createBrowserContext();
  const {page: player} = await phonePage(failing, log);
  await player.setBypassServiceWorker(true);
  const lines = log.length;
  await player.goto(siteUrl, {waitUntil: 'load'});
  const music = await player.evaluate(() => TESSARO_SITE.files['tessaro-music.data'].url);
  site.fail(music, 500);
  await waitFor('a failed part', () => log.slice(lines).some((l) => /assets part music did not arrive/.test(l)), 60);
  const playing = await look(player);
  check(playing && playing.levelText === 'Level 1' && playing.board.length > 0, 'a part the server fails leaves the game playing');
  site.fail(music, 0);
  const arrived = await waitFor('the failed part on a later try', async () => {
    const parts = await inspect(player, 'parts');
    return parts.ok && !parts.pending.includes('music') ? parts : null;
  }, 60).catch(() => null);
  check(!!arrived, 'the failed part arrives on a later try, once the server answers');
  await failing.close();
}
