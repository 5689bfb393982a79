// Both programs in a real browser, used as a user would: the launcher, the
// editor drawing and saving a car, the file downloaded and kept across a
// reload, and the editor's picture against the golden one; then the page's
// keys, undo and redo, its store in several tabs, its server, the page as an
// app and on the screens people hold (the files beside this one).
//   node tests/web/browser_test.js BUILD_WEB_FOLDER [GROUP...]
// Given groups (the names in the table at the end of main: game, store...),
// only their checks run.
// The last line counts the checks: "N passed, M failed".
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch, served, downloadsTo, downloaded, User, colourAt, colourNumbers, firstDifference, blue, lightGrey,
  showsCells, carText, fileDialog, launcherShown, editorShown, messageShown} = require('./browser');
const {at, windows, onBar, pointerArea, swatch, cell, previewPixel, menuButton} = require('./spots');
const {runChecks} = require('./checks');
const {shiftFlags} = require('./keyboard_cases');
const {storeCases} = require('./store_cases');
const {gameCases, gameSafetyCases, endingCases, zipBoundCases, oneNameCases, missingScriptCases, manyFilesCases} =
  require('./game_cases');
const {appCases} = require('./app_cases');
const {newBuildTaken, newBuildKeepsUnsaved, oneBuildAPage, oneBuildEveryFile} = require('./update_cases');
const {undoCases} = require('./undo_cases');
const {screenCases} = require('./screen_cases');
const {dropCases} = require('./drop_cases');

const golden = path.join(__dirname, '..', 'golden', 'editor.png');

// The colour of the navigator's caption bar, the editor's first window:
// blue while it is shown, the desktop's light grey once it has gone.
const navigatorBar = (screen) => colourAt(screen, ...onBar(windows.navigator));

// The groups of cases beside this file, in the order a whole run takes them.
const caseGroups = {
  keys: (browser, folder, origin, check) => shiftFlags(browser, folder, check),
  undo: (browser, folder, origin, check) => undoCases(browser, origin, check),
  store: (browser, folder, origin, check) => storeCases(origin, folder, check),
  game: async (browser, folder, origin, check) => {
    await gameCases(origin, check);
    await gameSafetyCases(origin, check);
    await endingCases(origin, check);
    await zipBoundCases(origin, check);
    await oneNameCases(origin, check);
    await missingScriptCases(origin, check);
    await manyFilesCases(origin, check);
  },
  app: (browser, folder, origin, check) => appCases(browser, folder, check),
  update: async (browser, folder, origin, check) => {
    await newBuildTaken(browser, folder, check);
    await newBuildKeepsUnsaved(browser, folder, check);
    await oneBuildAPage(browser, folder, check);
    await oneBuildEveryFile(browser, folder, check);
  },
  screen: (browser, folder, origin, check) => screenCases(browser, folder, check),
  drop: (browser, folder, origin, check) => dropCases(browser, folder, check),
};
async function groups(browser, folder, origin, check, names) {
  for (const name of names) {
    if (!Object.hasOwn(caseGroups, name)) throw new Error(`no group ${name}: ${Object.keys(caseGroups).join(', ')}`);
    await caseGroups[name](browser, folder, origin, check);
  }
}

async function main(check) {
  const folder = path.resolve(process.argv[2] || 'build/web');
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'web-downloads-'));
  const site = await served(folder);
  const browser = await launch();
  await downloadsTo(browser, downloads);
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.stack));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`${m.text()} (${m.location().url})`); });
  const user = new User(page);
  const only = process.argv.slice(3);
  try {
    if (only.length) return await groups(browser, folder, site.origin, check, only);
    await page.goto(`${site.origin}/index.html`);
    let screen = await user.screen();
    check('the launcher draws its menu', launcherShown(screen));
    const look = await page.evaluate(() => {
      const c = document.getElementById('screen'), s = getComputedStyle(c);
      return {scale: c.clientWidth / 640, tall: c.clientHeight / 480, rendering: s.imageRendering,
        cursor: s.cursor, focused: document.activeElement === c};
    });
    check('the canvas is shown at a whole scale, pixelated, without the page\'s pointer, focused',
      Number.isInteger(look.scale) && look.scale === look.tall && look.rendering === 'pixelated' &&
      look.cursor === 'none' && look.focused, JSON.stringify(look));

    // The page has no game: "Tarmaq" does nothing, and the line below the
    // canvas says why, for a while.
    await user.click(...menuButton(0));
    const said = await page.waitForFunction(() => document.getElementById('note').textContent, {timeout: 2000})
      .then((h) => h.jsonValue(), () => '');
    screen = await user.screen();
    check('"Tarmaq" without the game says so beside the menu', said === 'tarmaq not found' &&
      launcherShown(screen), said);
    const gone = await page.waitForFunction(() => document.getElementById('note').textContent === '',
      {timeout: 4000}).then(() => true, () => false);
    check('the note goes by itself', gone);

    await user.click(...menuButton(1));
    screen = await user.screen();
    check('"Pixwork" starts the editor', navigatorBar(screen) === blue && !launcherShown(screen));

    // A drawing: a cell clicked, a row dragged, one cell emptied by the right button.
    const cells = new Array(225).fill(-1);
    await user.click(...at.newCar);
    screen = await user.screen();
    check('"New car" opens the editor window', editorShown(screen));
    await user.click(...swatch(4));
    await user.click(...cell(2, 2));
    cells[2 * 15 + 2] = 4;
    await user.drag([cell(3, 4), cell(4, 4), cell(5, 4), cell(6, 4), cell(7, 4)]);
    for (const i of [4, 5, 6, 7]) cells[4 * 15 + i] = 4;
    await user.click(...cell(5, 4), 'right');
    cells[4 * 15 + 5] = -1;
    screen = await user.screen();
    check('cells painted by click and by drag, one emptied by the right button',
      [[2, 2, 4], [3, 4, lightGrey], [4, 4, 4], [5, 4, lightGrey], [7, 4, 4]].every(
        ([i, j, c]) => colourAt(screen, ...previewPixel(i, j)) === c),
      [[2, 2], [3, 4], [4, 4], [5, 4], [7, 4]].map(([i, j]) => colourAt(screen, ...previewPixel(i, j))).join());

    await fileDialog(user, at.saveAs, 'tarmaq\\web01.car');

    await page.waitForFunction(() => [...document.querySelectorAll('#list a')].some((a) => a.download === 'web01.car'));
    await page.click('#list a[download="web01.car"]');
    const bytes = (await downloaded(downloads, 'web01.car')).toString('latin1');
    check('"Save as" with a typed name: the download link gives the car file', bytes === carText(cells), bytes);

    await fileDialog(user, at.openFile, 'tarmaq\\missing.car');
    screen = await user.screen();
    check('a missing file name shows the message window', messageShown(screen));
    await user.click(...at.ok);

    await user.press('F9');
    screen = await user.screen();
    check('F9 ends the editor and the launcher\'s menu comes back', launcherShown(screen) &&
      navigatorBar(screen) === lightGrey);
    check('the tab bears the launcher\'s name again', await page.title() === 'hubdeck', await page.title());

    await page.reload();
    await user.screen();
    const listed = await page.evaluate(() => [...document.querySelectorAll('#list a')].map((a) => a.download));
    check('after a reload the file is still listed', listed.includes('web01.car'), listed.join());
    await user.click(...menuButton(1));
    await user.screen();
    await fileDialog(user, at.openCar, 'tarmaq\\web01.car');
    screen = await user.screen();
    check('opening it brings the drawing back',
      editorShown(screen) && showsCells(screen, cells));

    // The golden scene's script on a fresh editor.
    await page.goto(`${site.origin}/pixwork.html`);
    await user.screen();
    await user.click(...at.newCar);
    const stroke = (row, from, to) => {
      const points = [];
      for (let i = from - 1; i <= to; ++i) points.push(cell(i, row));
      return user.drag(points);
    };
    await user.click(...swatch(4));
    for (const [row, from, to] of [[5, 4, 10], [6, 4, 10], [7, 1, 13], [8, 1, 13]]) await stroke(row, from, to);
    await user.click(...swatch(11));
    for (const i of [5, 6, 8, 9]) await user.click(...cell(i, 6));
    await user.click(...swatch(0));
    for (const i of [3, 4, 10, 11]) await user.click(...cell(i, 9));
    await user.click(...swatch(14));
    await user.click(...cell(13, 7));
    const last = swatch(9);
    await user.click(...last);
    screen = await user.screen();
    const expected = await colourNumbers(page, fs.readFileSync(golden));
    // The pointer is drawn over the canvas, not into the picture.
    const onCanvas = firstDifference(screen, expected, [pointerArea(last)]);
    check('the editor\'s picture on the canvas is the golden one', onCanvas === null, onCanvas);
    await user.press('F12');
    const shot = await colourNumbers(page, await downloaded(downloads, 'screen000.png'));
    const inShot = firstDifference(shot, expected);
    check('F12 downloads the picture as a PNG, the golden one', inShot === null, inShot);

    await groups(browser, folder, site.origin, check, Object.keys(caseGroups));
  } finally {
    check('no page errors', errors.length === 0, errors.join('; '));
    await browser.close();
    site.stop();
    fs.rmSync(downloads, {recursive: true, force: true});
  }
}

runChecks(main);
