// A player made by editing the saved record in the page's storage (the record is XML kept inside
// the preference file, so its tags appear escaped): a level to play with the tutorial done, and a
// theme owned and chosen. The page must be reloaded for the game to read it; the game's synchronous
// copy of its data (web/storage_copy.js) is dropped, or it would be taken as the newer.
import {waitFor} from './phone.mjs';

export async function becomePlayer(page, {level, theme = null}) {
  await waitFor('a saved record', () => page.evaluate(() => {
    try {
      return Module.FS.readFile('/data/prefs.xml', {encoding: 'utf8'}).includes('CurrentLevel');
    } catch (e) {
      return false;
    }
  }), 60);
  // The game saves what it holds and stops, so that nothing it still holds is written over the
  // edit (at the reload's pause); then its write-back ends.
  await page.evaluate(() => Module._tessaro_hand_over());
  await waitFor('the game\'s last write-back', () => page.evaluate(() => !Module.tessaroStorage.busy && !Module.tessaroStorage.again), 20);
  await page.evaluate((level, theme) => new Promise((resolve) => {
    let text = Module.FS.readFile('/data/prefs.xml', {encoding: 'utf8'});
    text = text.replace(/CurrentLevel&gt;\d+/, `CurrentLevel&gt;${level}`).replace(/UnlockLevel&gt;\d+/, `UnlockLevel&gt;${level}`)
      .replace('TutDone&gt;false', 'TutDone&gt;true');
    if (theme !== null) {
      let index = 0;
      text = text.replace(/CurrentTheme&gt;\d+/, `CurrentTheme&gt;${theme}`)
        .replace(/(Themes&gt;)([\s\S]*?)(&lt;\/Themes)/, (_, open, flags, close) =>
          open + flags.replace(/boolean&gt;(true|false)/g, (m, v) => `boolean&gt;${index++ === theme ? 'true' : v}`) + close);
    }
    Module.FS.writeFile('/data/prefs.xml', text);
    localStorage.removeItem('tessaro-data');  // the game's own copy of what this replaces
    Module.FS.syncfs(false, resolve);
  }), level, theme);
}
