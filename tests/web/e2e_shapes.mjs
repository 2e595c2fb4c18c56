// The game on screens of other shapes, with real touches. On an 820 × 1180 tablet and on a phone
// held in landscape (both wider than 9:16, so the game's screen is letterboxed) a touch on the
// board's outermost free tiles picks them and the corner buttons open and close their dialogs, as
// a mouse click at the same point would. On a 375 px wide phone every button of the play screen
// and of each dialog is at least 44 CSS px across, the banner rests above the home bar, one swipe
// turns the level list's chapter, and a full-screen advertisement at rest runs no frames. Expects
// a player past the tutorial (the profile e2e.mjs leaves).
import path from 'node:path';
import {NOTCH_TOP, inspect, phonePage, sleep, tapAt, toPage, waitFor} from './phone.mjs';
import {componentOf, findNamed, look, tapNode} from './play_view.mjs';

const SHAPES = [
  {name: 'tablet', viewport: {width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true}},
  {name: 'landscape', viewport: {width: 780, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true}},
];
const SMALL_PHONE = {width: 375, height: 812, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const MIN_TARGET = 44;  // CSS px
const HOME_BAR = 34;    // CSS px, a phone's bottom inset
const DIALOGS = 'GameController/CanvasDialog/Dialogs';

async function playScreen(page, what) {
  const view = await waitFor(what, async () => {
    const v = await look(page);
    return v && v.levelText && v.board.some((t) => t.pickable) ? v : null;
  }, 60);
  await sleep(1500);  // the board's entrance
  return look(page);
}

// Open means shown with its contents on screen (the opening animation run).
async function dialogShown(page, name) {
  const answer = await inspect(page, `tree ${DIALOGS}/${name}`);
  return answer.ok && answer.tree.activeInHierarchy;
}

async function tapPath(page, nodePath) {
  const answer = await inspect(page, 'tree ' + nodePath);
  if (!answer.ok || !answer.tree.rect) return false;
  await tapNode(page, answer.tree);
  return true;
}

// A board with room in the tray for a few more picks (a kept game may come back with a full
// one): else the level starts over from the pause dialog, past the advertisement that may come.
export async function roomInTheTray(page) {
  let view = await look(page);
  if (view.tray.length <= 3) return view;
  await tapNode(page, findNamed(view.root, 'ButtonPause'));
  await waitFor('the pause dialog', () => dialogShown(page, 'DialogPause'), 5);
  await sleep(700);
  await tapPath(page, `${DIALOGS}/DialogPause/Group/ButtonReplay`);
  await sleep(1000);
  const ad = await inspect(page, 'tree AdNetwork/FullScreenAd');
  if (ad.ok && ad.tree.activeInHierarchy) {
    const close = await waitFor('the advertisement\'s close button', async () => {
      const answer = await inspect(page, 'tree AdNetwork/FullScreenAd/Card/ButtonClose');
      return answer.ok && answer.tree.activeInHierarchy ? answer.tree : null;
    }, 15);
    await tapNode(page, close);
  }
  return playScreen(page, 'the level started over');
}

// The free tiles farthest left and right of the board's middle.
function outerTiles(view) {
  const free = view.board.filter((t) => t.pickable);
  if (free.length < 2) return free;
  const byX = [...free].sort((a, b) => a.x - b.x);
  return [byX[0], byX[byX.length - 1]];
}

async function checkShape(browser, siteUrl, shape, check, outDir, log) {
  const {page} = await phonePage(browser, log, shape.viewport);
  await page.goto(siteUrl, {waitUntil: 'load'});
  await playScreen(page, `the board on the ${shape.name}`);
  let view = await roomInTheTray(page);
  const screen = (await inspect(page, 'screen')).screen;
  check(screen.x > 0, `${shape.name}: the game's screen is letterboxed (${JSON.stringify(screen)})`);
  for (const tile of outerTiles(view)) {
    const before = view.board.length;
    await tapAt(page, tile.x, tile.y);
    await sleep(700);
    view = await look(page);
    // That tile left the board (for the tray), and no other.
    const picked = !view.board.some((t) => t.path === tile.path) && view.board.length === before - 1;
    check(picked, `${shape.name}: a touch on the outer free tile ${tile.path} at (${Math.round(tile.x)}, ${Math.round(tile.y)}) picks it`);
  }
  await page.screenshot({path: path.join(outDir, `shape-${shape.name}.png`)});
  // The corner buttons: pause (top left) and the free gift (top right), each dialog's close (its corner).
  for (const [button, dialog, close] of [['ButtonPause', 'DialogPause', 'Group/ButtonPause'],
    ['ButtonGift', 'DialogFreeGift', 'Group/ButtonClose']]) {
    await tapNode(page, findNamed(view.root, button));
    const opened = await waitFor(dialog, () => dialogShown(page, dialog), 5).catch(() => false);
    check(opened, `${shape.name}: a touch on ${button} opens ${dialog}`);
    if (!opened) continue;
    await sleep(700);  // the dialog's entrance
    await tapPath(page, `${DIALOGS}/${dialog}/${close}`);
    const closed = await waitFor(`${dialog} closed`, async () => !(await dialogShown(page, dialog)), 5).catch(() => false);
    check(closed, `${shape.name}: a touch on ${dialog}'s corner button closes it`);
    await sleep(300);
  }
  await page.close();
}

function buttonsOf(node, out = []) {
  if (!node.activeInHierarchy) return out;
  if (componentOf(node, 'TileItem')) return out;  // the board's tiles: the board's own geometry
  if (componentOf(node, 'Button') && node.rect) out.push(node);
  for (const child of node.children || []) buttonsOf(child, out);
  return out;
}

// Every button on screen is at least MIN_TARGET CSS px both ways; returns the ones that are not.
async function smallButtons(page) {
  const scale = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas.width / canvas.getBoundingClientRect().width;
  });
  const tree = (await inspect(page, 'tree')).tree;
  return buttonsOf(tree).filter((b) => Math.min(b.rect.width, b.rect.height) / scale < MIN_TARGET - 0.01)
    .map((b) => `${b.path} ${(b.rect.width / scale).toFixed(1)} x ${(b.rect.height / scale).toFixed(1)}`);
}

async function swipe(page, from, to) {
  const a = await toPage(page, from.x, from.y), b = await toPage(page, to.x, to.y);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= 8; i++) {
    await page.touchscreen.touchMove(a.x + (b.x - a.x) * i / 8, a.y + (b.y - a.y) * i / 8);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
}

async function checkSmallPhone(browser, siteUrl, check, outDir, log) {
  const {page, cdp, notch} = await phonePage(browser, log, SMALL_PHONE);
  // A home bar at the bottom as well as the notch.
  if (notch) await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: NOTCH_TOP, topMax: NOTCH_TOP, bottom: HOME_BAR, bottomMax: HOME_BAR}});
  await page.goto(siteUrl, {waitUntil: 'load'});
  const view = await playScreen(page, 'the board on the 375 px phone');
  if (notch) {
    const screen = (await inspect(page, 'screen')).screen;
    const banner = await waitFor('the banner', async () => {
      const answer = await inspect(page, 'tree AdNetwork/Banner');
      return answer.ok && answer.tree.activeInHierarchy && answer.tree.rect ? answer.tree.rect : null;
    }, 10).catch(() => null);
    const gap = banner ? screen.height - (banner.y + banner.height) : -1;
    check(Math.abs(gap - HOME_BAR * SMALL_PHONE.deviceScaleFactor) <= 2,
      `the banner rests above the home bar (${gap} px below it, the bar ${HOME_BAR * SMALL_PHONE.deviceScaleFactor})`);
  }
  const small = await smallButtons(page);
  const open = async (tapFirst, dialog) => {
    for (const p of tapFirst) {
      await tapPath(page, p);
      await sleep(200);
    }
    const shown = await waitFor(dialog, () => dialogShown(page, dialog), 5).catch(() => false);
    await sleep(700);
    return shown;
  };
  const closeDialog = async (dialog, close = 'Group/ButtonClose') => {
    await tapPath(page, `${DIALOGS}/${dialog}/${close}`);
    await waitFor(`${dialog} closed`, async () => !(await dialogShown(page, dialog)), 5).catch(() => {});
    await sleep(300);
  };
  const pause = findNamed(view.root, 'ButtonPause').path;
  if (await open([pause], 'DialogPause')) small.push(...await smallButtons(page));
  // The pause dialog's Levels opens the level list (the pause dialog closes behind it).
  if (await open([`${DIALOGS}/DialogPause/Group/ButtonResume`], 'DialogLevels')) {
    small.push(...await smallButtons(page));
    const chapter = async () => componentOf((await inspect(page, `tree ${DIALOGS}/DialogLevels`)).tree, 'DialogLevels')._chapter;
    const before = await chapter();
    const grid = (await inspect(page, `tree ${DIALOGS}/DialogLevels/Group/Grid`)).tree.rect;
    const y = grid.y + grid.height / 2;
    await swipe(page, {x: grid.x + grid.width * 0.8, y}, {x: grid.x + grid.width * 0.2, y: y + 10});
    await sleep(500);
    const after = await chapter();
    check(after === before + 1, `a leftward swipe on the level list turns to the next chapter (${before} to ${after})`);
    await page.screenshot({path: path.join(outDir, 'shape-level-list-swiped.png')});
    await closeDialog('DialogLevels');
  } else {
    check(false, 'the pause dialog\'s Levels opens the level list');
  }
  if (await open([pause, `${DIALOGS}/DialogPause/Group/ButtonTheme`], 'DialogThemes')) {
    small.push(...await smallButtons(page));
    await closeDialog('DialogThemes');
  }
  if (await open([findNamed(view.root, 'ButtonGift').path], 'DialogFreeGift')) {
    small.push(...await smallButtons(page));
    await closeDialog('DialogFreeGift');
  }
  check(small.length === 0, `every button at least ${MIN_TARGET} CSS px on a 375 px wide phone` +
    (small.length ? ': ' + [...new Set(small)].join('; ') : ''));

  // The pause dialog's Replay comes with a full-screen advertisement; once its close button
  // shows, nothing on screen moves.
  await inspect(page, 'events');
  if (await open([pause], 'DialogPause')) await tapPath(page, `${DIALOGS}/DialogPause/Group/ButtonReplay`);
  const close = await waitFor('the advertisement\'s close button', async () => {
    const answer = await inspect(page, 'tree AdNetwork/FullScreenAd/Card/ButtonClose');
    return answer.ok && answer.tree.activeInHierarchy ? answer.tree : null;
  }, 15).catch(() => null);
  check(!!close, 'Replay shows an interstitial whose close button comes after its countdown');
  if (close) {
    await sleep(1000);  // the board's entrance under the ad, the last countdown frame
    const at = await inspect(page, 'screen');
    await sleep(1500);
    const later = await inspect(page, 'screen');
    check(later.frames - at.frames <= 2,
      `no frames while the advertisement rests on screen (${later.frames - at.frames} in 1.5 s, ${later.framesDrawn - at.framesDrawn} drawn)`);
    await page.screenshot({path: path.join(outDir, 'shape-interstitial.png')});
    await tapNode(page, close);
    await sleep(500);
  }
  await page.close();
}

export async function checkScreenShapes({browser, siteUrl, check, outDir, log}) {
  for (const shape of SHAPES) await checkShape(browser, siteUrl, shape, check, outDir, log);
  await checkSmallPhone(browser, siteUrl, check, outDir, log);
}
