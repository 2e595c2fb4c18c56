// A player made by editing the saved record in the page's storage (the record is XML kept inside
// the preference file, so its tags appear escaped): a level to play with the tutorial done, and a
// theme owned and chosen. The page must be reloaded for the game to read it.
import {waitFor} from './phone.mjs';

export async function becomePlayer(page, {level, theme = null}) {
  await waitFor('a saved record', () => page.evaluate(() => {
    try {
      return Module.FS.readFile('/data/prefs.xml', {encoding: 'utf8'}).includes('CurrentLevel');
    } catch (e) {
      return false;
    }
  }), 60);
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
    Module.FS.syncfs(false, resolve);
  }), level, theme);
}
