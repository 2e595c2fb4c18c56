// What the play screen shows, read from the inspector's tree as the desktop driver's player
// reads it: the board's and the tray's tiles with their screen rectangles, the named buttons.
import {inspect, tapAt} from './phone.mjs';

export function findNamed(node, name) {
  if (node.name === name) return node;
  for (const child of node.children || []) {
    const found = findNamed(child, name);
    if (found) return found;
  }
  return null;
}

export function componentOf(node, type) {
  return (node && node.components || []).find((c) => c.type === type) || null;
}

function collectTiles(node, out) {
  const tile = componentOf(node, 'TileItem');
  if (tile && node.activeInHierarchy) {
    if (node.rect) {
      out.push({path: node.path, icon: tile.IconId, picked: tile.Picked, pickable: !!tile.pickable,
        x: node.rect.x + node.rect.width / 2, y: node.rect.y + node.rect.height / 2});
    }
    return;
  }
  for (const child of node.children || []) collectTiles(child, out);
}

export async function look(page) {
  const answer = await inspect(page, 'tree Play');
  if (!answer.ok) return null;
  const root = answer.tree;
  const named = (name) => findNamed(root, name);
  const active = (name) => !!(named(name) && named(name).activeInHierarchy);
  const board = [], tray = [];
  if (named('Board')) collectTiles(named('Board'), board);
  if (named('PickedBoard')) collectTiles(named('PickedBoard'), tray);
  const text = componentOf(named('TextLevel'), 'Text');
  return {
    root, named,
    board: board.filter((t) => !t.picked),
    tray: tray.filter((t) => t.picked),
    levelText: text ? text.text : '',
    handShown: active('Hand'), winShown: active('Win'), loseShown: active('Lose'), boostersShown: active('ButtonRedo'),
  };
}

// A free tile whose picture the tray holds most of (level 1 has three pictures: never seven).
export function bestTile(view) {
  const inTray = {};
  for (const t of view.tray) inTray[t.icon] = (inTray[t.icon] || 0) + 1;
  let best = null;
  for (const t of view.board)
    if (t.pickable && (!best || (inTray[t.icon] || 0) > (inTray[best.icon] || 0))) best = t;
  return best;
}

export async function tapNode(page, node) {
  const r = node.rect;
  await tapAt(page, r.x + r.width / 2, r.y + r.height / 2);
}

// Taps the best free tile until the level is won or lost; the last look.
export async function playUntilResult(page, maxTaps = 200) {
  let view = await look(page);
  for (let taps = 0; taps < maxTaps && !(view.winShown || view.loseShown);) {
    const tile = bestTile(view);
    if (tile) {
      await tapAt(page, tile.x, tile.y);
      taps++;
    }
    await new Promise((r) => setTimeout(r, tile ? 650 : 300));
    view = await look(page);
  }
  return view;
}
