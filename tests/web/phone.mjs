// Debian's chromium as a phone: a 1080 × 2340 screen (360 × 780 CSS pixels at a device pixel
// ratio of 3) with touch, a notch-sized inset at the top where the browser can emulate it, and
// the page's read-only inspector (tessaro_inspect) to find what to tap. Taps are real touches.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const PHONE = {width: 360, height: 780, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
export const NOTCH_TOP = 32;  // CSS pixels

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaro-chromium-'));
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args, userDataDir: profile,
    protocolTimeout: 120000});
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

// A new tab set up as the phone (or another touch screen); `log` collects the page's console and errors.
export async function phonePage(browser, log = [], viewport = PHONE) {
  const page = await browser.newPage();
  page.on('console', (m) => log.push(m.type() === 'warn' || m.type() === 'error' ? `console ${m.type()}: ${m.text()}` : m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.emulate({viewport,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36'});
  const cdp = await page.createCDPSession();
  let notch = false;
  try {
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: NOTCH_TOP, topMax: NOTCH_TOP}});
    notch = true;
  } catch (e) {
    log.push('no safe-area emulation in this browser: ' + e.message);
  }
  return {page, cdp, notch};
}

export async function inspect(page, command) {
  const text = await page.evaluate((c) => {
    if (!window.Module || !Module.ccall || !Module.calledRun) return JSON.stringify({ok: false, error: 'not started'});
    return Module.ccall('tessaro_inspect', 'string', ['string'], [c]);
  }, command);
  return JSON.parse(text);
}

// Game-screen pixels (the inspector's rectangles) to the page's CSS pixels.
export async function toPage(page, x, y) {
  const screen = (await inspect(page, 'screen')).screen;
  const scale = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas.width / canvas.getBoundingClientRect().width;
  });
  return {x: (screen.x + x) / scale, y: (screen.y + y) / scale};
}

export async function tapAt(page, x, y) {
  const p = await toPage(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function waitFor(what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}
