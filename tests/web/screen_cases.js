// The page on the screens people hold: a maximised desktop browser, a phone
// upright and on its side; two fingers zooming the picture, the strip's
// keys a phone lacks, and the picture named for assistive technology. Each
// part serves the build on a port of its own, so that each has storage of
// its own.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch, served, downloadsTo, downloaded, User, colourAt, colourNumbers, firstDifference, lightGrey,
  editorShown, commonScreens, firstVisit} = require('./browser');
const {at, swatch, cell, previewPixel, pointerArea} = require('./spots');

// The cells the editor's preview shows, -1 for an empty one: the preview,
// not the mask, which has the pointer over the cell touched last.
const shownCells = (screen) => Array.from({length: 225}, (_, k) =>
  colourAt(screen, ...previewPixel(k % 15, Math.floor(k / 15)))).map((c) => (c === lightGrey ? -1 : c));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const desktop = {width: 1920, height: 970, deviceScaleFactor: 1};
const upright = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const onItsSide = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// Where the picture, the strip and the panel lie in the window, and the
// window's size.
const boxes = (page) => page.evaluate(() => {
  const box = (id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
  };
  return {screen: box('screen'), strip: box('strip'), files: box('files'), about: box('about'),
    window: {width: document.documentElement.clientWidth, height: document.documentElement.clientHeight},
    ratio: devicePixelRatio, keys: document.querySelectorAll('#strip button').length};
});
const inView = (b, w) => b.left >= 0 && b.top >= 0 && b.right <= w.width + 0.5 && b.bottom <= w.height + 0.5;
const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;

async function pageAt(browser, site, viewport, file = 'pixwork.html') {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(`${site.origin}/${file}`);
  await new User(page).settle();
  return page;
}

async function desktopBrowser(browser, folder, check) {
  const site = await served(folder);
  const page = await pageAt(browser, site, desktop, 'index.html');
  try {
    const b = await boxes(page);
    const scale = b.screen.width / 640;
    check('a maximised desktop browser (1920 x 970) shows the picture at a whole scale of at least 1.5, ' +
      'all of it in view, the notes and files beside it',
    scale >= 1.5 && b.screen.height >= 720 && Number.isInteger(scale * b.ratio) && inView(b.screen, b.window) &&
      b.about.left >= b.screen.right && b.about.height > 0, JSON.stringify(b));
  } finally {
    site.stop();
    await page.close();
  }
}

// Two fingers on the picture through CDP's touch events, from points a to
// points b, in a few steps.
async function pinch(page, [a1, a2], [b1, b2]) {
  const cdp = await page.createCDPSession();
  const points = (p, q) => [{x: p[0], y: p[1], id: 1}, {x: q[0], y: q[1], id: 2}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: points(a1, a2)});
  for (let step = 1; step <= 8; ++step) {
    const between = (p, q) => [p[0] + (q[0] - p[0]) * step / 8, p[1] + (q[1] - p[1]) * step / 8];
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: points(between(a1, b1), between(a2, b2))});
    await sleep(16);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

async function strip(page, code) {
  const box = await (await page.$(`#strip button[data-code="${code}"]`)).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

async function phoneUpright(browser, folder, check) {
  const site = await served(folder);
  const page = await pageAt(browser, site, upright);
  const user = new User(page);
  const tap = async (x, y) => {
    await page.touchscreen.tap(...await user.at(x, y));
    await user.settle();
  };
  try {
    await tap(...at.newCar);
    await tap(...swatch(4));
    await tap(...cell(3, 3));
    const before = await boxes(page);
    // Apart from the middle of cell (7, 7) to three and a half times as far.
    const [x, y] = await user.at(...cell(7, 7));
    await pinch(page, [[x - 20, y - 20], [x + 20, y + 20]], [[x - 70, y - 70], [x + 70, y + 70]]);
    await user.settle();
    const zoomed = await boxes(page);
    let screen = await user.screen();
    const cells = shownCells(screen);
    check('on a phone two fingers zoom the picture (3.5 times) and press nothing',
      zoomed.screen.width >= 3 * before.screen.width && cells[3 * 15 + 3] === 4 &&
      [[6, 6], [7, 7], [8, 8], [13, 13]].every(([i, j]) => cells[j * 15 + i] === -1),
      `${before.screen.width} -> ${zoomed.screen.width}; ${cells}`);
    const [zx, zy] = await user.at(...cell(7, 7));
    check('the point between the fingers stays between them', Math.hypot(zx - x, zy - y) < 12, `${zx},${zy}`);
    await tap(...cell(7, 7));
    await tap(...cell(8, 7));
    screen = await user.screen();
    check('a finger on the zoomed picture paints the cell under it',
      shownCells(screen)[7 * 15 + 7] === 4 && shownCells(screen)[7 * 15 + 8] === 4, `${shownCells(screen)}`);
    await strip(page, 'Empty');
    const pressed = await page.$eval('#strip button[data-code="Empty"]', (b) => b.getAttribute('aria-pressed'));
    await tap(...cell(7, 7));
    await tap(...cell(8, 7));
    screen = await user.screen();
    const emptied = shownCells(screen);
    await strip(page, 'Empty');
    await tap(...cell(8, 7));
    screen = await user.screen();
    check('"Empty" down, each touch empties a cell; released, a touch paints again',
      pressed === 'true' && emptied[7 * 15 + 7] === -1 && emptied[7 * 15 + 8] === -1 &&
      shownCells(screen)[7 * 15 + 8] === 4, `${pressed}; ${emptied}`);
    await page.setViewport({...upright, width: upright.width - 10});
    // The browser tells the page of its new size a little later.
    await page.waitForFunction((width) => document.getElementById('screen').getBoundingClientRect().width === width,
      {timeout: 3000}, upright.width - 10).catch(() => {});
    const reset = await boxes(page);
    check('a new size of the window shows the whole picture again', reset.screen.width === before.screen.width - 10 &&
      inView(reset.screen, reset.window), JSON.stringify(reset.screen));
  } finally {
    site.stop();
    await page.close();
  }
}

async function phoneOnItsSide(browser, folder, check) {
  const site = await served(folder);
  const page = await pageAt(browser, site, onItsSide);
  try {
    // The strip shows at the first touch.
    await page.touchscreen.tap(5, 5);
    await page.waitForFunction(() => document.body.classList.contains('touch'));
    const b = await boxes(page);
    check('a phone on its side shows the picture at least 320 px tall, in view, the strip of keys beside it',
      b.screen.height >= 320 && inView(b.screen, b.window) && inView(b.strip, b.window) && b.strip.height > 0 &&
      apart(b.strip, b.screen), JSON.stringify(b));
  } finally {
    site.stop();
    await page.close();
  }
}

// F12 and full screen from the strip, on a phone.
async function keysAPhoneLacks(folder, check) {
  const browser = await launch();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'web-strip-'));
  await downloadsTo(browser, downloads);
  const site = await served(folder);
  const page = await pageAt(browser, site, upright);
  try {
    const user = new User(page);
    await page.touchscreen.tap(...await user.at(...at.newCar));
    const screen = await user.screen();
    await strip(page, 'F12');
    const shot = await colourNumbers(page, await downloaded(downloads, 'screen000.png'));
    // The pointer is drawn over the canvas, not into the picture.
    const difference = firstDifference(shot, screen, [pointerArea(at.newCar)]);
    check('the strip\'s F12 downloads the picture', editorShown(screen) && difference === null, difference);
    await strip(page, 'FullScreen');
    const full = await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 3000})
      .then(() => true, () => false);
    const keysThen = await boxes(page);
    await strip(page, 'FullScreen');
    const left = await page.waitForFunction(() => document.fullscreenElement === null, {timeout: 3000})
      .then(() => true, () => false);
    check('the strip\'s "Full screen" goes full screen, its keys still there, and back', full && left &&
      keysThen.strip.height > 0 && inView(keysThen.strip, keysThen.window), JSON.stringify(keysThen.strip));
  } finally {
    site.stop();
    await browser.close();
    fs.rmSync(downloads, {recursive: true, force: true});
  }
}

// The page's fields (the uploads, the field that holds a device's own
// keyboard open) come after the program's first picture, which a browser
// looking over them as the page loads would hold back.
function fieldsAtFirstPicture() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id === 'screen' && window.fieldsAtPicture === undefined)
      window.fieldsAtPicture = document.querySelectorAll('input, select, textarea').length;
    return put.apply(this, args);
  };
}
async function fieldsAfterPicture(browser, folder, check) {
  const site = await served(folder);
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(fieldsAtFirstPicture);
  try {
    await page.goto(`${site.origin}/index.html`);
    await new User(page).settle();
    const made = await page.waitForFunction(() => ['upload', 'game-upload', 'typing'].every((id) =>
      document.getElementById(id) instanceof HTMLInputElement), {timeout: 5000}).then(() => true, () => false);
    const before = await page.evaluate(() => window.fieldsAtPicture);
    check('the page\'s fields come once the program\'s first picture is on the canvas, not before it',
      before === 0 && made, `${before} fields at the picture, made after it: ${made}`);
  } finally {
    site.stop();
    await page.close();
  }
}

// What assistive technology is told, and what the keyboard reaches.
async function named(browser, folder, check) {
  const site = await served(folder);
  const page = await pageAt(browser, site, desktop, 'index.html');
  try {
    await page.waitForSelector('#upload');
    const cdp = await page.createCDPSession();
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    const canvas = nodes.find((n) => n.role && n.role.value === 'application');
    const note = nodes.find((n) => n.role && n.role.value === 'status');
    const name = canvas && canvas.name ? canvas.name.value : '';
    const description = canvas && canvas.description ? canvas.description.value : '';
    check('the picture is an application named for the program, described by the keys, the notes a live region',
      /^Hubdeck/.test(name) && /F9 closes the program/.test(description) && note !== undefined, `${name}; ${description}`);
    const reached = await page.evaluate(() => [...document.querySelectorAll('canvas, button, a, input')]
      .filter((e) => e.id !== 'typing').every((e) => e.tabIndex >= 0));
    check('the keyboard reaches the picture and every button, link and field of the page', reached);
  } finally {
    site.stop();
    await page.close();
  }
}

// A first visit on common screens: nothing shown moves once shown (the
// browser's cumulative layout shift, which 0.1 already calls good, stays
// within 0.05), and the picture is as large as the window shows it whole:
// the panel scrolls or stands beside it rather than shrink it.
async function firstVisits(browser, folder, check) {
  const seen = [];
  for (const viewport of commonScreens) {
    const visit = await firstVisit(browser, folder, viewport);
    seen.push({...visit, size: `${viewport.width} x ${viewport.height}`});
  }
  const wanted = {'1400 x 1100': 2, '2560 x 1440': 3, '1920 x 970': 2};
  check('a first visit on eleven common screens moves nothing it shows (layout shift within 0.05), the picture ' +
    'whole in view, at scale 2 in 1400 x 1100 and 1920 x 970, 3 in 2560 x 1440',
  seen.every((s) => s.shift <= 0.05 && s.inView && (!(s.size in wanted) || s.scale === wanted[s.size])),
  JSON.stringify(seen));
}

// What assistive technology finds on both pages, on a desktop and on a
// phone, with cars, another file of tarmaq and the game's files listed:
// axe-core's rules, none broken at any impact.
async function accessible(browser, folder, check) {
  const site = await served(folder);
  try {
    const found = [];
    for (const file of ['index.html', 'pixwork.html'])
      for (const viewport of [desktop, upright]) {
        const page = await browser.newPage();
        // The page's policy allows no script of the test's own.
        await page.setBypassCSP(true);
        await page.setViewport(viewport);
        await page.goto(`${site.origin}/${file}`);
        await new User(page).settle();
        await page.evaluate(async () => {
          const {store} = await import(document.querySelector('script[type=module]').src);
          const bytes = (text) => new TextEncoder().encode(text);
          await store.write('tarmaq/car00.car', bytes('CCar 4 4 4 -1 12'));
          await store.write('tarmaq/RESULT.TXT', bytes('a game\'s file'));
          await store.write('GAME.DAT', bytes('level 1'));
        });
        await page.waitForFunction(() => document.querySelectorAll('#list li, #others li').length === 2);
        await page.addScriptTag({path: require.resolve('axe-core')});
        const violations = await page.evaluate(async () => (await axe.run()).violations
          .map((v) => `${v.impact} ${v.id} at ${v.nodes.map((n) => n.target).join(' ')}`));
        found.push(...violations.map((v) => `${file} ${viewport.width} x ${viewport.height}: ${v}`));
        await page.close();
      }
    check('axe-core finds nothing on either page, on a desktop and on a phone, with files listed',
      found.length === 0, found.join('; '));
  } finally {
    site.stop();
  }
}

// The panel as people read it: a heading that names the program, the cars
// each a row with its picture, the other files of tarmaq apart, the game's
// part only where the game runs.
async function panel(browser, folder, check) {
  const site = await served(folder);
  try {
    const seen = {};
    for (const file of ['index.html', 'pixwork.html']) {
      const page = await pageAt(browser, site, desktop, file);
      await page.evaluate(async () => {
        const {store} = await import(document.querySelector('script[type=module]').src);
        await store.write('tarmaq/car00.car', new TextEncoder().encode('CCar 4 4 4 -1 12'));
        await store.write('tarmaq/RESULT.TXT', new TextEncoder().encode('scores'));
      });
      await page.waitForFunction(() => document.querySelectorAll('#list li, #others li').length === 2);
      // The picture is drawn once the file is read.
      await sleep(300);
      seen[file] = await page.evaluate(() => {
        const row = document.querySelector('#list li');
        const picture = row.querySelector('canvas.car');
        const pixel = (i) => [...picture.getContext('2d').getImageData(i, 0, 1, 1).data].join();
        return {heading: document.querySelector('h1').textContent, main: !!document.querySelector('main canvas#screen'),
          car: [...row.querySelectorAll('a, button')].map((e) => e.getAttribute('aria-label')).join(' | '),
          pixels: [pixel(0), pixel(3), pixel(4)],
          other: [...document.querySelectorAll('#others li a, #others li button')].map((e) => e.getAttribute('aria-label'))
            .join(' | '),
          otherPicture: !!document.querySelector('#others canvas, #others a.share'), game: !!document.getElementById('game')};
      });
      await page.close();
    }
    const launcher = seen['index.html'], editor = seen['pixwork.html'];
    check('the panel: a heading naming the program, the picture in the main landmark, a car a row of its picture ' +
      '(drawn from its cells), name and buttons to download, share and remove it, the other files apart without ' +
      'either, the game\'s part only in the launcher\'s page',
    launcher.heading.startsWith('Hubdeck') && editor.heading.startsWith('Pixwork') && launcher.main &&
      launcher.car === 'Download car00.car | Share car00.car | Remove car00.car' &&
      launcher.pixels[0] === '170,0,0,255' && launcher.pixels[1].endsWith(',0') && launcher.pixels[2] === '255,85,85,255' &&
      launcher.other === 'Download RESULT.TXT | Remove RESULT.TXT' && !launcher.otherPicture &&
      launcher.game && !editor.game, JSON.stringify(seen));
  } finally {
    site.stop();
  }
}

async function screenCases(browser, folder, check) {
  await panel(browser, folder, check);
  await accessible(browser, folder, check);
  await firstVisits(browser, folder, check);
  await desktopBrowser(browser, folder, check);
  await phoneUpright(browser, folder, check);
  await phoneOnItsSide(browser, folder, check);
  await keysAPhoneLacks(folder, check);
  await named(browser, folder, check);
  await fieldsAfterPicture(browser, folder, check);
}

module.exports = {screenCases};

// Alone: node tests/web/screen_cases.js BUILD_WEB_FOLDER
if (require.main === module) {
  const {runChecks} = require('./checks');
  runChecks(async (check) => {
    const browser = await launch();
    try {
      await screenCases(browser, path.resolve(process.argv[2] || 'build/web'), check);
    } finally {
      await browser.close();
    }
  });
}
