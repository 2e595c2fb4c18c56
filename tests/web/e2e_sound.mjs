// Sound as a phone's browser treats it. The browser holds the page's sound back until the
// player's first gesture (resume does nothing before one): the first touch gives it, and that
// touch plays as well (it picks its tile). A call takes the sound away with the page still shown
// (the phone suspends the audio context and refuses to resume it while the call lasts): once the
// call is over and the page has the focus again, the sound is back. The sound goes out through
// an AudioWorklet and the tap's sound reaches it. Expects a player past the
// tutorial with room in the tray for one more tile (the profile e2e.mjs leaves).
import {phonePage, sleep, tapAt, waitFor} from './phone.mjs';
import {bestTile, look} from './play_view.mjs';

// Runs in the page before its scripts: the phone's rules for an audio context. A gesture is a
// real touch's end or a key (a touch's start is none), counted here since the test's own calls
// into the page count as gestures for the browser.
function phoneAudioRules() {
  const Real = window.AudioContext;
  window.tessaroInCall = false;
  let gestured = false;
  for (const type of ['touchend', 'keydown']) window.addEventListener(type, () => { gestured = true; }, true);
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      super.suspend();  // no sound before a gesture
    }
    resume() {
      return gestured && !window.tessaroInCall ? super.resume() : Promise.resolve();
    }
  };
}

export async function checkPhoneSound({browser, siteUrl, check, log}) {
  const {page} = await phonePage(browser, log);
  await page.evaluateOnNewDocument(phoneAudioRules);
  const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  await page.goto(siteUrl, {waitUntil: 'load'});
  let view = await waitFor('the board', async () => {
    const v = await look(page);
    return v && v.board.some((t) => t.pickable) ? v : null;
  }, 60);
  await sleep(1500);  // the board's entrance
  view = await look(page);
  const before = await sound();
  check(before === 'suspended', `no sound before the first gesture (${before})`);

  const tile = bestTile(view);
  await tapAt(page, tile.x, tile.y);
  const unlocked = await waitFor('the sound', async () => (await sound()) === 'running', 5).catch(() => false);
  await sleep(700);
  view = await look(page);
  check(unlocked, `the first touch unlocks the sound (${await sound()})`);
  check(!view.board.some((t) => t.path === tile.path), 'and picks the tile it touched');
  // The tap's sound reached the output, through an AudioWorklet (no deprecated ScriptProcessorNode).
  const output = await waitFor('the tap\'s sound played', () => page.evaluate(() => {
    const o = Module.tessaroAudioOutput;
    return o && o.frames > 0 && o.peak > 0 ? {...o} : null;
  }), 5).catch(() => null);
  check(output && output.kind === 'AudioWorklet',
    `the sound plays through an AudioWorklet (${JSON.stringify(output || await page.evaluate(() => Module.tessaroAudioOutput))})`);

  // A call comes in: the phone suspends the sound, the page stays on screen.
  await page.evaluate(() => {
    window.tessaroInCall = true;
    return Module.SDL2.audioContext.suspend();
  });
  await sleep(500);
  const duringCall = await sound();
  check(duringCall === 'suspended', `no sound during the call (${duringCall})`);
  await page.evaluate(() => {
    window.tessaroInCall = false;
    window.dispatchEvent(new Event('focus'));  // the call is over: the browser is in front again
  });
  const back = await waitFor('the sound after the call', async () => (await sound()) === 'running', 5).catch(() => false);
  check(back, `the sound comes back after the call (${await sound()})`);
  await page.close();
}
