// The page before the game runs, as a phone on a slow line sees it: the name and a progress bar
// of what has arrived while the code is still coming; a failed download said in words, with a
// Retry that works once the file is back, as after a file with other bytes or a download that
// stalls; a browser without WebAssembly told so; and Chromium's own installability check with
// nothing to report. Each on a fresh origin (a server of its own: no service worker, no storage
// yet).
import fs from 'node:fs';
import path from 'node:path';
import {serveSite} from './site_server.mjs';
import {phonePage, sleep, waitFor} from './phone.mjs';
import {look} from './play_view.mjs';

const splashState = (page) => page.evaluate(() => {
  const shown = (id) => {
    const e = document.getElementById(id);
    return !!e && getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().height > 0;
  };
  const name = document.querySelector('#splash .name');
  const bar = document.getElementById('progress');
  return {
    name: name ? name.getAttribute('aria-label') : '',
    nameShown: !!name && name.getBoundingClientRect().width > 0,
    barShown: shown('progress') || getComputedStyle(bar.parentNode).display !== 'none',
    progress: parseFloat(bar.style.width) || 0,
    status: document.getElementById('status').textContent,
    failure: shown('failure') ? document.getElementById('failure-text').textContent : '',
    boot: window.Module && Module.tessaroBoot ? Module.tessaroBoot.state : 'none',
  };
});

const playing = (page) => waitFor('Level 1 on the board', async () => {
  const v = await look(page);
  return v && v.levelText === 'Level 1' && v.board.length ? v : null;
}, 60);

// The site's table of files, as the build wrote it into the page.
function siteTable(siteDir) {
  const page = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
  return JSON.parse(page.match(/var TESSARO_SITE = (\{[\s\S]*?\n\});/)[1]);
}

export async function checkPage(browser, {siteDir, outDir, check, log}) {
  let site = await serveSite(siteDir);
  const shot = (page, name) => page.screenshot({path: path.join(outDir, name + '.png')});
  try {
    // A slow line (a few seconds for everything): the page shows itself and counts what arrives.
    const {page, cdp} = await phonePage(browser, log);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      {offline: false, latency: 40, downloadThroughput: 1_500_000, uploadThroughput: 500_000});
    await page.goto(site.url, {waitUntil: 'domcontentloaded'});
    const first = await splashState(page);
    await shot(page, 'page-1-first-moment');
    check(first.name === 'Tessaro' && first.nameShown && first.barShown && first.boot === 'loading',
      `before any code has arrived the page shows the name and the bar (${JSON.stringify(first)})`);
    const seen = new Set();
    let middle = null;
    await waitFor('the download', async () => {
      const s = await splashState(page);
      seen.add(s.progress);
      if (!middle && s.progress > 20 && s.progress < 80) middle = s;
      return s.boot !== 'loading';
    }, 60);
    check([...seen].filter((p) => p > 0 && p < 100).length >= 3 && middle && /Loading… \d+ %/.test(middle.status),
      `the bar fills as the files arrive (${[...seen].length} widths, halfway: "${middle && middle.status}")`);
    await playing(page);
    check((await splashState(page)).boot === 'running', 'the page gives way to the game');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});

    // Installable as Chromium judges it, once the worker is in.
    await waitFor('the service worker', () => page.evaluate(() => !!navigator.serviceWorker.controller), 30);
    const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
    const sizes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
    check(manifest.id && sizes.includes('192x192 any') && sizes.includes('512x512 any') && sizes.includes('512x512 maskable'),
      `the manifest has an id and icons of 192, 512 and a maskable one (${sizes.join(', ')})`);
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `Chromium finds the page installable (${JSON.stringify(installabilityErrors)})`);
    const wasm = await page.evaluate(() => Object.values(TESSARO_SITE.files).find((f) => /\.wasm$/.test(f.url)).url);
    await page.close();

    // The code fails to download: said in words, and Retry fetches it again. (Another origin:
    // this one's worker has the file.)
    await site.close();
    site = await serveSite(siteDir);
    site.fail(wasm, 500);
    const {page: broken} = await phonePage(browser, log);
    await broken.goto(site.url, {waitUntil: 'domcontentloaded'});
    let failed = await waitFor('the error', async () => {
      const s = await splashState(broken);
      return s.failure ? s : null;
    }, 30);
    await shot(broken, 'page-2-download-failed');
    check(/could not be downloaded/.test(failed.failure) && /500/.test(failed.failure) && failed.name === 'Tessaro',
      `a failed download is said in words over the page: "${failed.failure}"`);
    site.fail(wasm, 404);
    await broken.tap('#retry');
    await sleep(500);
    failed = await waitFor('the error again', async () => (await splashState(broken)).failure ? splashState(broken) : null, 30);
    check(/404/.test(failed.failure), `a Retry while the file is still missing says so again: "${failed.failure}"`);
    site.fail(wasm, 0);
    await broken.tap('#retry');
    await playing(broken);
    await shot(broken, 'page-3-after-retry');
    check((await splashState(broken)).boot === 'running', 'Retry, once the file is back, starts the game');
    await broken.close();

    // Other bytes under the data's name (a damaged copy on the way, a stale proxy): refused.
    await site.close();
    site = await serveSite(siteDir);
    const table = siteTable(siteDir);
    const data = table.start.map((n) => table.files[n]).find((f) => /\.data$/.test(f.url));
    site.fail(data.url, Buffer.alloc(data.size, 7));
    const {page: swapped} = await phonePage(browser, log);
    await swapped.goto(site.url, {waitUntil: 'domcontentloaded'});
    const refused = await waitFor('the refusal', async () => {
      const s = await splashState(swapped);
      return s.failure ? s : null;
    }, 30);
    check(/not the file this page was built with/.test(refused.failure) && refused.boot === 'failed',
      `a file with other content than the build's is not run: "${refused.failure}"`);
    await swapped.close();

    // A line that goes quiet (the head and a first piece, then nothing): said, and Retry fetches
    // it again. The page waits 2 s here instead of its 30.
    await site.close();
    site = await serveSite(siteDir);
    site.fail(data.url, 'stall');
    const {page: quiet} = await phonePage(browser, log);
    await quiet.evaluateOnNewDocument(() => { window.tessaroStallSeconds = 2; });
    await quiet.goto(site.url, {waitUntil: 'domcontentloaded'});
    const stalled = await waitFor('the stall said', async () => {
      const s = await splashState(quiet);
      return s.failure ? s : null;
    }, 30);
    check(/nothing has arrived for 2 s/.test(stalled.failure), `a download that stalls is said: "${stalled.failure}"`);
    site.fail(data.url, 0);
    await quiet.tap('#retry');
    await playing(quiet);
    check((await splashState(quiet)).boot === 'running', 'Retry after the stall starts the game');
    await quiet.close();

    // A browser without WebAssembly is told so.
    const {page: old} = await phonePage(browser, log);
    await old.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await old.goto(site.url, {waitUntil: 'domcontentloaded'});
    await sleep(300);
    const bare = await splashState(old);
    await shot(old, 'page-4-no-webassembly');
    check(/cannot run Tessaro/.test(bare.failure), `without WebAssembly the page says: "${bare.failure}"`);
    await old.close();
  } finally {
    await site.close();
  }
}
