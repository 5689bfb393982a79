// The editor's undo and redo in the page: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z,
// the strip's Undo and Redo and its row of drawing tools, the tab's title
// that names the car, and the browser's question before a tab with unsaved
// work closes.
'use strict';
const {User, colourAt, lightGrey} = require('./browser');
const {at, cell, previewPixel, swatch} = require('./spots');

const red = 4;
const fresh = 'pixwork - tarmaq\\car00.car';

async function undoCases(browser, origin, check) {
  const page = await browser.newPage();
  const user = new User(page);
  // The preview's pixels of the cells: the pointer, drawn over the
  // picture, covers the cell it last clicked.
  const colours = async (cells) => {
    const screen = await user.screen();
    return cells.map(([i, j]) => colourAt(screen, ...previewPixel(i, j)));
  };
  const ctrl = async (key, shift = false) => {
    await page.keyboard.down('Control');
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press(key);
    if (shift) await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
  };
  const strip = async (code) => page.click(`#strip button[data-code="${code}"]`);
  try {
    await page.goto(`${origin}/pixwork.html`);
    await user.screen();
    check('the tab names the car the editor starts with', await page.title() === fresh, await page.title());
    await user.click(...at.newCar);
    await user.screen();
    await user.click(...swatch(red));
    await user.click(...cell(1, 1));
    let seen = await colours([[1, 1]]);
    check('a painted cell marks the tab unsaved', seen[0] === red && await page.title() === fresh + ' *',
      `${seen} ${await page.title()}`);

    await ctrl('z');
    seen = await colours([[1, 1]]);
    check('Ctrl+Z takes the cell back, and the tab is as it started', seen[0] === lightGrey &&
      await page.title() === fresh, `${seen} ${await page.title()}`);
    await ctrl('y');
    seen = await colours([[1, 1]]);
    check('Ctrl+Y paints it again', seen[0] === red, seen.join());

    const row = [3, 4, 5, 6].map((i) => cell(i, 4));
    await user.drag(row);
    seen = await colours([[4, 4], [6, 4]]);
    check('a drag paints its cells', seen.every((c) => c === red), seen.join());
    await ctrl('z');
    seen = await colours([[1, 1], [4, 4], [5, 4], [6, 4]]);
    check('Ctrl+Z takes the whole drag back in one step', seen.join() === [red, lightGrey, lightGrey, lightGrey].join(),
      seen.join());
    await ctrl('z', true);
    seen = await colours([[4, 4], [6, 4]]);
    check('Ctrl+Shift+Z does it again', seen.every((c) => c === red), seen.join());

    // The strip, as a touch screen shows it.
    await page.evaluate(() => document.body.classList.add('touch'));
    await user.click(...at.clear);
    seen = await colours([[1, 1], [4, 4]]);
    check('"Clear" empties the drawing', seen.every((c) => c === lightGrey), seen.join());
    await strip('KeyZ');
    seen = await colours([[1, 1], [4, 4]]);
    check('the strip\'s Undo takes "Clear" back', seen.every((c) => c === red), seen.join());
    await strip('KeyY');
    seen = await colours([[1, 1], [4, 4]]);
    check('the strip\'s Redo clears again', seen.every((c) => c === lightGrey), seen.join());
    await strip('KeyZ');

    // The drawing tools' row, below the other keys: a flip and a shift are
    // steps as their keys are, and the mirror names itself in the tab.
    const tool = async (code, held = '') =>
      page.click(`#strip .tools button[data-code="${code}"]${held ? `[data-held="${held}"]` : ''}`);
    const rows = await page.evaluate(() => [document.querySelector('#strip button[data-code="Empty"]'),
      document.querySelector('#strip .tools button')].map((b) => b.getBoundingClientRect().top));
    check('the drawing tools are a row of their own below the other keys', rows[1] > rows[0], rows.join());
    await tool('KeyH', 'shift');
    await tool('ArrowDown', 'shift');
    seen = await colours([[1, 1], [13, 2]]);
    check('the tools\' flip and shift move the drawing as Shift+H and Shift+Down do',
      seen.join() === [lightGrey, red].join(), seen.join());
    await tool('KeyM');
    check('"Mirror" is named in the tab while it is on', await page.title() === fresh + ' * [mirror]',
      await page.title());
    await tool('KeyM');
    await strip('KeyZ');
    await strip('KeyZ');
    seen = await colours([[1, 1], [13, 2]]);
    check('two Undos take the shift and the flip back, the mirror off', seen.join() === [red, lightGrey].join() &&
      await page.title() === fresh + ' *', `${seen} ${await page.title()}`);

    // The browser asks before the tab goes while the drawing is unsaved;
    // dismissed, the tab stays with the drawing.
    let asked = '';
    page.on('dialog', (d) => { asked = d.type(); d.dismiss(); });
    await page.close({runBeforeUnload: true});
    for (const start = Date.now(); !asked && Date.now() - start < 3000;) await new Promise((r) => setTimeout(r, 20));
    seen = await colours([[1, 1]]);
    check('closing the tab over unsaved work asks, and a no keeps it', asked === 'beforeunload' && !page.isClosed() &&
      seen[0] === red, `${asked} ${page.isClosed()} ${seen}`);

    // Taken back to the start, the drawing is what it was: nothing to lose.
    await ctrl('z');
    await ctrl('z');
    await ctrl('z');
    seen = await colours([[1, 1], [4, 4]]);
    asked = '';
    check('undone to the start the tab is unmarked', seen.every((c) => c === lightGrey) &&
      await page.title() === fresh, `${seen} ${await page.title()}`);
    await page.close({runBeforeUnload: true});
    for (const start = Date.now(); !page.isClosed() && Date.now() - start < 3000;)
      await new Promise((r) => setTimeout(r, 20));
    check('then the tab closes without a question', page.isClosed() && asked === '', asked);
  } finally {
    if (!page.isClosed()) await page.close();
  }
}

module.exports = {undoCases};
