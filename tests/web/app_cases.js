// The page as an app, used as a user would: installable, started again
// with its server gone (the editor and the game in it), drawn on by touch on a phone's screen (against the
// same drawing made with the mouse), a share link opened in a fresh
// profile, its car a step the editor undoes, and links that carry no car.
// Each part serves the build on a port of its own, so that each has
// storage of its own.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch, served, User, colourAt, blue, firstDifference, maskCells, fileDialog, launcherShown,
  editorShown, messageShown} = require('./browser');
const {assembled, playOnce} = require('./game_cases');
const {at, windows, onBar, swatch, cell, menuButton, grown, pointerArea} = require('./spots');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A file of tarmaq/ as the page's store holds it, or null.
const fileOf = (page, name) => page.evaluate(async (name) => {
  const {store} = await import(document.querySelector('script[type=module]').src);
  const bytes = await store.read(`tarmaq/${name}`);
  return bytes && new TextDecoder().decode(bytes);
}, name);
const putFile = (page, name, text) => page.evaluate(async (name, text) => {
  const {store} = await import(document.querySelector('script[type=module]').src);
  await store.write(`tarmaq/${name}`, new TextEncoder().encode(text));
}, name, text);
const listed = (page) => page.evaluate(() => [...document.querySelectorAll('#list a[download]')].map((a) => a.download));

// The drawing both sessions make: a colour, a stroke along row 4, a cell
// emptied on it, another emptied with the second way of the right button
// (the strip's "Empty" key for a finger), the car saved under the name.
async function mouseSession(page, name) {
  const user = new User(page);
  await user.screen();
  await user.click(...at.newCar);
  await user.click(...swatch(4));
  // A drag moves within its first cell before it leaves it, as a hand does.
  const [x, y] = cell(3, 4);
  await user.drag([[x, y], [x + 1, y], ...[4, 5, 6, 7, 8].map((i) => cell(i, 4))]);
  await user.click(...cell(5, 4), 'right');
  await user.click(...cell(8, 4), 'right');
  await fileDialog(user, at.saveAs, `tarmaq\\${name}`);
  return user.screen();
}

// A finger on the canvas at picture pixels.
class Finger {
  constructor(page) {
    this.page = page;
    this.user = new User(page);
  }
  async tap(x, y) {
    await this.page.touchscreen.tap(...await this.user.at(x, y));
    await this.user.settle();
  }
  async stroke(points) {
    const touch = await this.page.touchscreen.touchStart(...await this.user.at(...points[0]));
    for (const p of points.slice(1)) {
      await touch.move(...await this.user.at(...p));
      await sleep(20);
    }
    await touch.end();
    await this.user.settle();
  }
  async longPress(x, y) {
    const touch = await this.page.touchscreen.touchStart(...await this.user.at(x, y));
    await sleep(800);
    await touch.end();
    await this.user.settle();
  }
  // A key of the page's strip, by its place.
  async key(code, times = 1) {
    const button = await this.page.$(`#strip button[data-code="${code}"]`);
    const box = await button.boundingBox();
    for (let i = 0; i < times; ++i) await this.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }
}

// A finger that goes down in the centre of a cell and moves one CSS pixel
// at a time along the row to the centre of another paints every cell from
// the first one on, as a mouse does.
async function strokeByPixels(page, check) {
  const finger = new Finger(page);
  await finger.tap(...at.newCar);
  await finger.tap(...swatch(2));
  const [from, to] = [await finger.user.at(...cell(3, 10)), await finger.user.at(...cell(6, 10))];
  const touch = await page.touchscreen.touchStart(...from);
  for (let x = from[0] + 1; x <= to[0]; ++x) await touch.move(x, from[1]);
  await touch.end();
  await finger.user.move(...cell(8, 13));
  const painted = maskCells(await finger.user.screen()).flatMap((v, k) => (v === 2 ? [k] : []));
  check('a finger stroke moving a pixel at a time paints its first cell and every one it passes',
    painted.join() === '153,154,155,156', painted.join());
}

// A second finger anywhere ends what the first one paints, and paints
// nothing itself: one resting below the picture makes a touch on it no
// stroke, and a second one after the first has rested long enough for a
// long press empties nothing. Run after strokeByPixels, on its drawing.
async function secondFingers(page, check) {
  const user = new User(page);
  const cdp = await page.createCDPSession();
  const touch = (type, ...points) => cdp.send('Input.dispatchTouchEvent',
    {type, touchPoints: points.map(([x, y], k) => ({x, y, id: k + 1}))});
  const box = await (await page.$('#screen')).boundingBox();
  const below = [box.x + box.width / 2, box.y + box.height + 40];
  const along = await Promise.all([3, 4, 5, 6].map((i) => user.at(...cell(i, 12))));
  await touch('touchStart', below);
  await touch('touchStart', below, along[0]);
  for (const p of along.slice(1)) {
    await touch('touchMove', below, p);
    await sleep(20);
  }
  await touch('touchEnd');
  const painted = await user.at(...cell(4, 10)), elsewhere = await user.at(...cell(10, 2));
  await touch('touchStart', painted);
  await sleep(800);
  await touch('touchStart', painted, elsewhere);
  await touch('touchEnd');
  await cdp.detach();
  await user.move(...cell(8, 13));
  const cells = maskCells(await user.screen());
  check('with a finger below the picture, a second one on it paints nothing',
    [183, 184, 185, 186].every((k) => cells[k] === -1), cells.slice(180, 190).join());
  check('a finger resting before a second one comes empties nothing', cells[154] === 2, String(cells[154]));
}

async function touchSession(page, name) {
  const finger = new Finger(page);
  await finger.user.screen();
  await finger.tap(...at.newCar);
  await finger.tap(...swatch(4));
  await finger.stroke([3, 4, 5, 6, 7, 8].map((i) => cell(i, 4)));
  await finger.longPress(...cell(5, 4));
  await finger.key('Empty');
  await finger.tap(...cell(8, 4));
  await finger.key('Empty');
  await finger.tap(...at.saveAs);
  await finger.tap(...at.field);
  const typing = await page.evaluate(() => document.activeElement.id);
  await finger.key('Home');
  await finger.key('Delete', 32);
  // What the device's keyboard types comes as text, not as keys.
  for (const character of `tarmaq\\${name}`) await page.keyboard.sendCharacter(character);
  await finger.tap(...at.confirm);
  const screen = await finger.user.screen();
  return {screen, typing, typingAfter: await page.evaluate(() => document.activeElement.id)};
}

async function offline(browser, folder, check) {
  const site = await served(folder);
  const page = await browser.newPage();
  try {
    await page.goto(`${site.origin}/index.html`);
    const user = new User(page);
    await user.screen();
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    check('Chromium finds the page installable', installabilityErrors.length === 0, JSON.stringify(installabilityErrors));
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    const icons = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      return `${bitmap.width}x${bitmap.height}` === icon.sizes;
    })), manifest.icons);
    check('the manifest: standalone, icons of 192 and 512 of their stated sizes, .car files for the editor',
      manifest.display === 'standalone' && icons.length === 2 && icons.every(Boolean) &&
      manifest.icons.map((i) => i.sizes).join() === '192x192,512x512' &&
      JSON.stringify(manifest.file_handlers[0].accept).includes('.car'), JSON.stringify(manifest));

    // A user who never plays never needs the emulator: it is kept once the
    // store holds a game.
    const emulatorKept = () => page.evaluate(async () => {
      const names = await caches.keys();
      const kept = await Promise.all(names.map(async (name) => (await (await caches.open(name)).keys()).map((r) => r.url)));
      return kept.flat().filter((url) => url.includes('/emulators/')).length;
    });
    const before = await emulatorKept();
    const files = fs.mkdtempSync(path.join(os.tmpdir(), 'web-offline-'));
    await (await page.waitForSelector('#game-upload')).uploadFile(assembled('game', files));
    await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 1);
    fs.rmSync(files, {recursive: true, force: true});
    let after = 0;
    for (let tries = 0; tries < 100 && after < 3; ++tries) {
      after = await emulatorKept();
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    check('a first visit keeps all but the emulator, which the worker keeps once a game is uploaded',
      before === 0 && after === 3, `${before} before, ${after} after`);

    site.stop();
    const gone = await fetch(`${site.origin}/index.html`).then(() => false, () => true);
    await page.reload();
    let screen = await user.screen();
    check('with the server gone, a reload shows the launcher', gone && launcherShown(screen));
    await user.click(...menuButton(1));
    await user.screen();
    await mouseSession(page, 'off01.car');
    await user.press('F9');
    await page.reload();
    screen = await user.screen();
    const names = await listed(page);
    await user.click(...menuButton(1));
    await user.screen();
    await fileDialog(user, at.openCar, 'tarmaq\\off01.car');
    screen = await user.screen();
    check('offline, the editor saves a car, and after a reload opens it again', names.includes('off01.car') &&
      editorShown(screen) && maskCells(screen)[4 * 15 + 4] === 4 && maskCells(screen)[4 * 15 + 5] === -1, names.join());

    // The game too, uploaded while online, its emulator from the worker's cache.
    await user.press('F9');
    await user.screen();
    await putFile(page, 'car00.car', 'CCar\n');
    check('offline, "Tarmaq" runs the game uploaded', await playOnce(page, user) >= 0 &&
      await fileOf(page, 'READ.TXT') === 'CCar\n' && launcherShown(await user.screen()));
  } finally {
    site.stop();
    await page.close();
  }
}

async function touchAgainstMouse(browser, folder, check) {
  const mouseSite = await served(folder), touchSite = await served(folder);
  // One tab after the other: a tab behind another draws no frames.
  const mouse = await browser.newPage();
  let touch = null;
  try {
    await mouse.goto(`${mouseSite.origin}/pixwork.html`);
    const byMouse = await mouseSession(mouse, 'drawn.car');
    const share = await mouse.waitForSelector('#list a.share');
    await share.hover();
    const shareUrl = await (await mouse.waitForFunction((a) => a.href.includes('#car1.') && a.href, {}, share)).jsonValue();

    touch = await browser.newPage();
    await touch.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await touch.goto(`${touchSite.origin}/pixwork.html`);
    await new User(touch).settle();
    const look = await touch.evaluate(() => {
      const c = document.getElementById('screen'), s = getComputedStyle(c);
      return {width: c.getBoundingClientRect().width, rendering: s.imageRendering, action: s.touchAction,
        strip: getComputedStyle(document.getElementById('strip')).display};
    });
    check('on a phone the picture is scaled down to the screen\'s width, crisp, and takes touches, with the strip of keys',
      look.width === 390 && look.rendering === 'pixelated' && look.action === 'none' && look.strip === 'flex',
      JSON.stringify(look));
    await strokeByPixels(touch, check);
    await secondFingers(touch, check);
    touch.once('dialog', (d) => d.accept());  // leaving that drawing unsaved
    await touch.goto(`${touchSite.origin}/pixwork.html`);
    const {screen: byTouch, typing, typingAfter} = await touchSession(touch, 'drawn.car');
    check('touching the name field brings up the device\'s keyboard, and it goes with the save window',
      typing === 'typing' && typingAfter !== 'typing', `${typing} ${typingAfter}`);
    // The pointer stands where each session last pressed, or near it.
    const difference = firstDifference(byTouch, byMouse, [grown(pointerArea(at.confirm), 30)]);
    check('the touch session\'s picture is the mouse session\'s: tap, stroke, long press, "Empty", typed name',
      difference === null, difference);
    const touchFile = await fileOf(touch, 'drawn.car');
    await mouse.bringToFront();
    const mouseFile = await fileOf(mouse, 'drawn.car');
    check('and its saved car is the same', mouseFile !== null && mouseFile === touchFile, `${mouseFile} / ${touchFile}`);
    return {shareUrl: shareUrl.replace(mouseSite.origin, ''), cells: maskCells(byMouse), file: mouseFile};
  } finally {
    mouseSite.stop();
    touchSite.stop();
    await mouse.close();
    if (touch) await touch.close();
  }
}

// The link of the mouse session's car, in a browser that has never seen
// the page; then kept, once beside a file of the same name.
async function shareLink(folder, shared, check) {
  const browser = await launch();
  const site = await served(folder);
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    const user = new User(page);
    await page.goto(site.origin + shared.shareUrl);
    let screen = await user.screen();
    const offer = await page.evaluate(() => !document.getElementById('offer').hidden &&
      document.getElementById('offer-text').textContent);
    check('a share link in a fresh profile shows the editor with the same car, cell for cell, and offers to keep it',
      editorShown(screen) && JSON.stringify(maskCells(screen)) === JSON.stringify(shared.cells) &&
      offer === 'Keep this car in tarmaq as drawn.car?' && await fileOf(page, 'drawn.car') === null,
      `${offer}; ${maskCells(screen)}`);
    // The car the link brought is a step of the editor's: taken back, the
    // grid is empty; done again, the car is back.
    const ctrl = async (key) => {
      await page.keyboard.down('Control');
      await page.keyboard.press(key);
      await page.keyboard.up('Control');
      return maskCells(await user.screen());
    };
    const undone = await ctrl('z'), redone = await ctrl('y');
    check('the shared car is a step that Ctrl+Z takes back and Ctrl+Y brings again',
      undone.every((c) => c === -1) && JSON.stringify(redone) === JSON.stringify(shared.cells), `${undone}; ${redone}`);
    await page.click('#keep');
    await page.waitForFunction(() => [...document.querySelectorAll('#list a[download]')].some((a) => a.download === 'drawn.car'));
    check('kept, the car is in tarmaq as the file that was shared', await fileOf(page, 'drawn.car') === shared.file);

    // A different car of the same name is there when the link is opened again.
    await putFile(page, 'drawn.car', 'CCar ' + '1 '.repeat(225));
    await page.goto('about:blank');
    await page.goto(site.origin + shared.shareUrl);
    await user.screen();
    await page.click('#keep');
    await page.waitForFunction(() => /already/.test(document.getElementById('offer-text').textContent),
      {timeout: 5000}).catch(() => {});
    const asked = await page.evaluate(() => document.getElementById('offer-text').textContent);
    const before = await fileOf(page, 'drawn.car');
    await page.click('#keep');
    await page.waitForFunction(() => document.getElementById('offer').hidden);
    check('keeping it over a file of the same name asks first, and replaces only when told',
      asked === 'tarmaq already has a drawn.car. Replace it with this car?' && before === 'CCar ' + '1 '.repeat(225) &&
      await fileOf(page, 'drawn.car') === shared.file, asked);

    // Not kept, but saved by the editor under the name its fields offer.
    await page.evaluate(async () =>
      (await import(document.querySelector('script[type=module]').src)).store.remove('tarmaq/drawn.car'));
    await page.goto('about:blank');
    await page.goto(site.origin + shared.shareUrl);
    await user.screen();
    await user.click(...at.saveAs);
    await user.click(...at.confirm);
    await page.waitForFunction(() => [...document.querySelectorAll('#list a[download]')].some((a) => a.download === 'drawn.car'),
      {timeout: 5000}).catch(() => {});
    check('the editor\'s "Save as" offers the shared car\'s name in tarmaq', await fileOf(page, 'drawn.car') === shared.file);

    // Its name taken: the editor offers a free one in tarmaq, which a save
    // keeps and which replaces nothing.
    const mine = 'CCar ' + '1 '.repeat(225);
    await putFile(page, 'drawn.car', mine);
    await page.goto('about:blank');
    await page.goto(site.origin + shared.shareUrl);
    await user.screen();
    await user.click(...at.saveAs);
    await user.click(...at.confirm);
    const failed = messageShown(await user.screen());
    await page.waitForFunction(() => document.querySelector('#list a[download="drawn-2.car"]'), {timeout: 5000})
      .catch(() => {});
    check('with the name taken, the editor offers a free name in tarmaq: the save keeps it, the file of the name stays',
      !failed && await fileOf(page, 'drawn-2.car') === shared.file && await fileOf(page, 'drawn.car') === mine,
      `${failed ? 'the save failed' : 'saved'}; ${await listed(page)}`);

    // Its name free again, the car edited and saved under it: "Keep" never
    // writes the link's car over that.
    await page.evaluate(async () =>
      (await import(document.querySelector('script[type=module]').src)).store.remove('tarmaq/drawn.car'));
    await page.goto('about:blank');
    await page.goto(site.origin + shared.shareUrl);
    await user.screen();
    await user.click(...swatch(9));
    await user.click(...cell(0, 0));
    await user.click(...at.saveAs);
    await user.click(...at.confirm);
    await page.waitForFunction(() => document.querySelector('#list a[download="drawn.car"]'), {timeout: 5000});
    const edited = await fileOf(page, 'drawn.car');
    for (let k = 0; k < 2 && await page.evaluate(() => !document.getElementById('offer').hidden); ++k) {
      await page.click('#keep');
      await sleep(300);
    }
    check('after the link\'s car was edited and saved under its name, "Keep" does not write the link\'s car over it',
      edited !== shared.file && edited.startsWith('CCar 9 ') && await fileOf(page, 'drawn.car') === edited,
      String(await fileOf(page, 'drawn.car')).slice(0, 30));
    check('no page errors with the share link', errors.length === 0, errors.join('; '));
  } finally {
    site.stop();
    await browser.close();
  }
}

// A share link put into the address of an open tab opens its car there, as
// a new tab would.
async function linkIntoOpenTab(folder, shared, check) {
  const site = await served(folder);
  const page = await (await launch()).newPage();
  try {
    const user = new User(page);
    await page.goto(`${site.origin}/index.html`);
    await user.screen();
    await page.evaluate((hash) => { location.hash = hash; }, shared.shareUrl.replace(/^[^#]*/, ''));
    await page.waitForFunction(() => !document.getElementById('offer').hidden, {timeout: 5000}).catch(() => {});
    const screen = await user.screen();
    check('a share link put into an open tab\'s address shows its car in the editor, offered to be kept',
      editorShown(screen) && JSON.stringify(maskCells(screen)) === JSON.stringify(shared.cells) &&
      await page.evaluate(() => !document.getElementById('offer').hidden));
  } finally {
    site.stop();
    await page.browser().close();
  }
}

// A browser that keeps no site data refuses the page its service worker:
// the page starts all the same, and says once that it has no offline copy.
async function noOfflineCopy(browser, folder, check) {
  const site = await served(folder);
  const page = await browser.newPage();
  try {
    await page.evaluateOnNewDocument(() => {
      const refuse = () => Promise.reject(new DOMException('Failed to access storage.', 'SecurityError'));
      navigator.serviceWorker.getRegistration = refuse;
      navigator.serviceWorker.register = refuse;
    });
    await page.goto(`${site.origin}/index.html`);
    const started = await page.waitForFunction(async () =>
      (await import(document.querySelector('script[type=module]').src)).host.waking !== null,
      {timeout: 5000}).then(() => true, () => false);
    const screen = started ? await new User(page).screen() : null;
    const note = await page.$eval('#note', (p) => p.textContent);
    check('a browser that refuses the service worker: the launcher starts, and the page says it has no offline copy',
      started && launcherShown(screen) && /no offline copy/.test(note), `${started}; ${note}`);
  } finally {
    site.stop();
    await page.close();
  }
}

// Links that carry no car: a note that says why, and the page as it was.
async function badFragments(browser, folder, check) {
  const site = await served(folder);
  const page = await browser.newPage();
  const good = 'car1.' + 'A'.repeat(188) + '.fine';
  const table = [
    ['#top', /carries no car/],
    ['#car2.' + 'A'.repeat(188) + '.fine', /newer format/],
    ['#car1.' + 'A'.repeat(100) + '.fine', /100 characters of cells/],
    ['#' + good.replace('AAAA', 'A*AA'), /character no car has/],
    ['#car1._' + 'A'.repeat(187) + '.fine', /holds 30/],
    ['#' + good.replace('.fine', '.'), /name in this link/],
    ['#' + good.replace('.fine', '.' + 'x'.repeat(1e6)), /name in this link, "x{40}\.\.\."/],
  ];
  try {
    const user = new User(page);
    await page.goto(`${site.origin}/index.html`);
    await user.screen();
    await putFile(page, 'mine.car', 'CCar ' + '2 '.repeat(225));
    for (const [fragment, note] of table) {
      await page.goto('about:blank');
      await page.goto(`${site.origin}/index.html${fragment}`);
      const screen = await user.screen();
      const shown = await page.evaluate(() => ({note: document.getElementById('note').textContent,
        offer: !document.getElementById('offer').hidden}));
      const files = await listed(page);
      check(`a link with "${fragment.length > 30 ? fragment.slice(0, 14) + '...' + fragment.slice(-8) : fragment}" gets a note and changes nothing`,
        note.test(shown.note) && /Nothing was changed/.test(shown.note) && shown.note.length < 400 && !shown.offer &&
        launcherShown(screen) &&
        files.join() === 'mine.car' && await fileOf(page, 'mine.car') === 'CCar ' + '2 '.repeat(225),
        `${shown.note.slice(0, 200)}; ${files}`);
    }
  } finally {
    site.stop();
    await page.close();
  }
}

// A .car file the installed app is opened with. This Chromium installs no
// app, so the system's side stands in: the launch queue hands the page the
// file as the system would, at once where it had it before the page asked.
async function openedFile(browser, folder, check) {
  const site = await served(folder);
  let page = await browser.newPage();
  const taxi = fs.readFileSync(path.join(__dirname, '..', '..', 'examples', 'cars', 'taxi.car'), 'latin1');
  const cells = taxi.trim().split(/\s+/).slice(1).map(Number);
  try {
    for (const [name, text, shows] of [['taxi.car', taxi, true], ['notes.car', 'shopping list', false]]) {
      await page.evaluateOnNewDocument((name, text) => {
        const file = new File([text], name);
        Object.defineProperty(window, 'launchQueue', {value: {
          setConsumer: (consumer) => consumer({files: [{getFile: async () => file}]}),
        }});
      }, name, text);
      await page.goto(`${site.origin}/pixwork.html?open`);
      const screen = await new User(page).screen();
      const shown = await page.evaluate(() => ({note: document.getElementById('note').textContent,
        offer: !document.getElementById('offer').hidden && document.getElementById('offer-text').textContent}));
      if (shows) {
        check('a .car file the app is opened with shows in the editor, offered to be kept',
          editorShown(screen) && JSON.stringify(maskCells(screen)) === JSON.stringify(cells) &&
          shown.offer === 'Keep this car in tarmaq as taxi.car?', JSON.stringify(shown));
      } else {
        check('a file that is no car gets a note and the editor starts as it does',
          !editorShown(screen) && /notes.car is not a car file/.test(shown.note) && !shown.offer, JSON.stringify(shown));
      }
      await page.close();
      page = await browser.newPage();
    }
    // The system hands the file only once the editor shows its first
    // picture, which never waits for it: the car still reaches the editor.
    await page.evaluateOnNewDocument((text) => {
      const file = new File([text], 'taxi.car');
      Object.defineProperty(window, 'launchQueue', {value: {
        setConsumer: (consumer) => { window.handOver = () => consumer({files: [{getFile: async () => file}]}); },
      }});
    }, taxi);
    await page.goto(`${site.origin}/pixwork.html?open`);
    const first = await new User(page).screen();
    await Promise.all([page.waitForNavigation({timeout: 10000}).catch(() => {}), page.evaluate(() => window.handOver())]);
    const late = await new User(page).screen();
    const offered = await page.$eval('#offer-text', (p) => p.textContent);
    check('the editor starts without waiting for the file the app is opened with, and shows it once it comes',
      colourAt(first, ...onBar(windows.navigator)) === blue && editorShown(late) &&
      JSON.stringify(maskCells(late)) === JSON.stringify(cells) &&
      offered === 'Keep this car in tarmaq as taxi.car?', offered);
    await page.close();
    page = await browser.newPage();

    // The system hands a file that can no longer be read.
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.evaluateOnNewDocument(() => {
      const handle = {name: 'gone.car', getFile: () => Promise.reject(new DOMException('it was moved', 'NotFoundError'))};
      Object.defineProperty(window, 'launchQueue', {value: {
        setConsumer: (consumer) => consumer({files: [handle]}),
      }});
    });
    await page.goto(`${site.origin}/pixwork.html?open`);
    const screen = await new User(page).screen();
    const note = await page.$eval('#note', (p) => p.textContent);
    check('a file the app is opened with that cannot be read gets a note, and the editor starts as it does',
      !editorShown(screen) && /gone\.car could not be read: it was moved/.test(note) && !errors.length,
      `${note}; ${errors}`);
  } finally {
    site.stop();
    if (!page.isClosed()) await page.close();
  }
}

// No other site frames the page: the server says so, beside the policy
// the page states itself.
async function notFramed(browser, folder, check) {
  const site = await served(folder);
  const page = await browser.newPage();
  try {
    await page.setContent(`<iframe src="${site.origin}/index.html"></iframe>`);
    await sleep(1500);
    const framed = page.frames().find((f) => f !== page.mainFrame());
    const shown = framed && await framed.evaluate(() => document.getElementById('screen') !== null).catch(() => false);
    const answer = await fetch(`${site.origin}/index.html`);
    const stated = /<meta http-equiv="Content-Security-Policy" content="[^"]*script-src 'self' 'unsafe-eval'/
      .test(await answer.text());
    const header = answer.headers.get('content-security-policy');
    check('another site cannot frame the page, which states its content security policy, and the server too',
      shown === false && stated && /frame-ancestors 'none'/.test(header), JSON.stringify({shown, stated, header}));
  } finally {
    await page.close();
    site.stop();
  }
}

async function appCases(browser, folder, check) {
  await notFramed(browser, folder, check);
  await offline(browser, folder, check);
  const shared = await touchAgainstMouse(browser, folder, check);
  await shareLink(folder, shared, check);
  await linkIntoOpenTab(folder, shared, check);
  await noOfflineCopy(browser, folder, check);
  await badFragments(browser, folder, check);
  await openedFile(browser, folder, check);
}

module.exports = {appCases};
