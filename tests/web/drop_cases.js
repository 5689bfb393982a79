// Files dragged from the system's file manager and dropped on the page: the
// page shows where they go while they are over it; dropped, cars go into
// tarmaq/ and, in the launcher's page, anything else to the game's files,
// as the uploads take them; a car dropped on the editor's picture opens in
// it, as a step that Ctrl+Z takes back, offered to be kept.
'use strict';
const {served, User, showsCells, carText} = require('./browser');
const {at, desktop} = require('./spots');

// Drags the files (name, text) over the element and drops them there;
// answers whether the page showed it takes them while they were over it,
// and stopped showing it once they were dropped.
function drop(page, selector, files) {
  return page.evaluate((selector, files) => {
    const carried = new DataTransfer();
    for (const {name, text} of files) carried.items.add(new File([text], name));
    const target = document.querySelector(selector);
    const fire = (type) => target.dispatchEvent(new DragEvent(type, {bubbles: true, cancelable: true,
      dataTransfer: carried}));
    fire('dragenter');
    fire('dragover');
    const shown = document.body.classList.contains('dropping');
    fire('drop');
    return shown && !document.body.classList.contains('dropping');
  }, selector, files);
}

const listed = (page, list) => page.$$eval(`#${list} li a[data-path]`, (links) => links.map((a) => a.textContent));

async function dropCases(browser, folder, check) {
  const site = await served(folder);
  const page = await browser.newPage();
  try {
    await page.goto(`${site.origin}/index.html`);
    const user = new User(page);
    await user.settle();
    const car = carText(Array.from({length: 225}, (_, k) => (k === 16 ? 4 : -1)));
    const shown = await drop(page, '#files', [{name: 'dropped.car', text: car}, {name: 'GAME.DAT', text: 'level 1'}]);
    await page.waitForFunction(() => document.querySelectorAll('#list li').length === 1 &&
      document.querySelectorAll('#game-list li').length === 1, {timeout: 10000}).catch(() => {});
    const cars = await listed(page, 'list'), game = await listed(page, 'game-list');
    check('files dropped on the launcher\'s page: the target shows while they are over it, the car goes into ' +
      'tarmaq, the other file to the game\'s', shown && cars.join() === 'dropped.car' && game.join() === 'GAME.DAT',
    `${shown}; ${cars}; ${game}`);

    await page.goto(`${site.origin}/pixwork.html`);
    await user.settle();
    await user.click(...at.newCar);
    // The pointer, drawn over the picture, away from the cells.
    await user.move(...desktop.besideEditor);
    await user.screen();
    const red = carText(Array.from({length: 225}, (_, k) => (k % 15 === 7 ? 12 : -1)));
    await drop(page, '#screen', [{name: 'stripe.car', text: red}]);
    await page.waitForFunction(() => !document.getElementById('offer').hidden, {timeout: 5000}).catch(() => {});
    const screen = await user.screen();
    const offer = await page.$eval('#offer-text', (p) => p.textContent);
    const cells = Array.from({length: 225}, (_, k) => (k % 15 === 7 ? 12 : -1));
    check('a car dropped on the editor\'s picture opens in it, offered to be kept',
      showsCells(screen, cells) && offer === 'Keep this car in tarmaq as stripe.car?', offer);
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    check('Ctrl+Z takes the dropped car back', showsCells(await user.screen(), Array(225).fill(-1)));
    await drop(page, '#screen', [{name: 'notes.txt', text: 'milk'}]);
    await page.waitForFunction(() => /notes\.txt/.test(document.getElementById('note').textContent), {timeout: 5000})
      .catch(() => {});
    check('a file that is no car, dropped on the picture, is named so and opens nothing',
      /notes\.txt is not a car file the editor reads/.test(await page.$eval('#note', (p) => p.textContent)) &&
      showsCells(await user.screen(), Array(225).fill(-1)));
  } finally {
    await page.close();
    site.stop();
  }
}

module.exports = {dropCases};
