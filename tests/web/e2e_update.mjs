// A returning player gets a new build, from a host that lets the browser keep the page for an
// hour (max-age on every file whose name carries no hash). The player has the site with its
// service worker; a second build (one changed file: a new hash) is deployed; the return visit
// runs the kept build while the new one installs in the background, is not offered during the
// level, is offered on the result panel, and once taken the new build runs with the player's
// record kept and only its own cache left.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {serveSite} from './site_server.mjs';
import {inspect, phonePage, sleep, waitFor} from './phone.mjs';
import {look, playUntilResult} from './play_view.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// The next build: the same program with one byte more in its code, written by the site's own
// writer (web/make_site.cmake) from the linked files beside SITE_DIR (../program).
function makeNextSite(siteDir) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaro-next-'));
  const program = path.join(work, 'program');
  fs.cpSync(path.join(siteDir, '..', 'program'), program, {recursive: true});
  fs.appendFileSync(path.join(program, 'tessaro.js'), '\n');
  const site = path.join(work, 'site');
  execFileSync('cmake', [`-DSOURCE=${path.join(repo, 'web')}`, `-DPROGRAM=${program}`, `-DSITE=${site}`,
    '-P', path.join(repo, 'web', 'make_site.cmake')], {stdio: 'inherit'});
  return {site, remove: () => fs.rmSync(work, {recursive: true, force: true})};
}

const pageState = (page) => page.evaluate(async () => ({
  version: window.TESSARO_SITE && TESSARO_SITE.version,
  code: window.TESSARO_SITE && TESSARO_SITE.files['tessaro.js'].url,
  controlled: !!navigator.serviceWorker.controller,
  waiting: !!(window.Module && Module.tessaroUpdate && Module.tessaroUpdate.waiting),
  offered: getComputedStyle(document.getElementById('update')).display !== 'none',
  caches: (await caches.keys()).filter((n) => n.startsWith('tessaro-')),
}));

export async function checkUpdate(browser, {siteDir, outDir, check, log}) {
  const next = makeNextSite(siteDir);
  const site = await serveSite(siteDir, {othersCache: 'public, max-age=3600'});
  const shot = (page, name) => page.screenshot({path: path.join(outDir, name + '.png')});
  try {
    const {page} = await phonePage(browser, log);
    await page.goto(site.url, {waitUntil: 'load'});
    // Every file of the site but the worker itself, and the page's address.
    const siteFiles = fs.readdirSync(siteDir).filter((n) => n !== 'service-worker.js').length + 1;
    await waitFor('the first visit kept', async () => {
      const s = await pageState(page);
      return s.controlled && s.caches.length === 1 && (await page.evaluate(async (name) =>
        (await (await caches.open(name)).keys()).length, s.caches[0])) === siteFiles;
    }, 60);
    const before = await pageState(page);

    await site.serve(next.site);
    await page.reload({waitUntil: 'load'});
    await waitFor('the level', async () => {
      const v = await look(page);
      return v && v.board.some((t) => t.pickable);
    }, 60);
    const returned = await pageState(page);
    check(returned.version === before.version, `the return visit runs the kept build at once (${returned.version})`);
    await waitFor('the new build installed in the background', async () => (await pageState(page)).waiting, 60);
    await sleep(500);
    const during = await pageState(page);
    await shot(page, 'update-1-during-the-level');
    check(!during.offered, 'the new build is not offered during the level');

    const view = await playUntilResult(page);
    await sleep(800);
    const after = await pageState(page);
    await shot(page, 'update-2-offered-on-the-result-panel');
    check((view.winShown || view.loseShown) && after.offered,
      `on the ${view.winShown ? 'win' : 'lose'} panel the new build is offered`);

    const reloaded = page.waitForNavigation({waitUntil: 'load', timeout: 30000});
    await page.tap('#update button');
    await reloaded;
    // The game comes back where it was left (a kept game shows its panel again) or at a new one.
    await waitFor('the game again', async () => {
      const v = await look(page);
      return v && (v.board.length || v.winShown || v.loseShown);
    }, 60);
    await sleep(1000);
    const updated = await pageState(page);
    const nextTable = fs.readFileSync(path.join(next.site, 'index.html'), 'utf8');
    await shot(page, 'update-3-new-build');
    check(updated.version !== before.version && nextTable.includes(updated.version) && nextTable.includes(updated.code),
      `the new build runs (${before.version} → ${updated.version}, ${updated.code})`);
    const kept = (await inspect(page, 'prefs')).prefs.Tessaro || '';
    // The win unlocked level index 1; the record is written only when the page is left.
    const unlocked = (kept.match(/<UnlockLevel>(\d+)<\/UnlockLevel>/) || [])[1];
    check(!view.winShown || unlocked === '1', `the player's record came through the update (unlocked level ${unlocked})`);
    await waitFor('the old cache deleted', async () => (await pageState(page)).caches.length === 1, 10).catch(() => {});
    const caches = (await pageState(page)).caches;
    check(caches.length === 1 && caches[0] === `tessaro-${updated.version}`, `only the new build's cache is left (${caches})`);
    await page.close();
  } finally {
    await site.close();
    next.remove();
  }
}
