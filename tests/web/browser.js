// Debian's Chromium under puppeteer-core, the page served from a folder on
// a free loopback port, what the tests do on the page as a user would, and
// what they see of it: the canvas as colour numbers, the programs' windows.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve} = require('../../scripts/serve');
const {at, windows, area, grown, onBar, palette, messageLabel, menuButtons, desktop, nthCell, cellCount} =
  require('./spots');

const screenWidth = 640, screenHeight = 480;
const [black, blue, lightGrey, white] = [0, 1, 7, 15];

// The browser's profile is a new folder in profiles (the system's
// temporary folder unless given).
async function launch(profiles = os.tmpdir()) {
  const profile = fs.mkdtempSync(path.join(profiles, 'chromium-profile-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=1400,1000'];
  // Chromium refuses its sandbox as root, and only there goes without.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, args, ignoreDefaultArgs: ['--headless=new'],
    defaultViewport: {width: 1400, height: 1000},
  });
  // Chromium still writes its profile while it closes.
  browser.process().once('exit', () => fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5}));
  return browser;
}

// The folder served on a free port, and a stop that ends the connections
// the browser keeps open too.
async function served(folder) {
  const server = await serve(folder);
  return {server, origin: `http://127.0.0.1:${server.address().port}`,
    stop() { server.close(); server.closeAllConnections(); }};
}

// Downloads of the browser go to a folder of their own.
async function downloadsTo(browser, folder) {
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
}

// The bytes of the file named name once it is wholly downloaded into folder.
async function downloaded(folder, name, timeout = 5000) {
  const file = path.join(folder, name);
  for (const start = Date.now(); Date.now() - start < timeout;) {
    if (fs.existsSync(file)) return fs.readFileSync(file);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`no download ${name}`);
}

// A user at the page: points at picture pixels, clicks, drags, types.
class User {
  constructor(page) { this.page = page; }

  async place() {
    // The page may have been scrolled to its panel under the picture: a
    // user scrolls the picture back into view before pointing at it.
    await this.page.$eval('#frame', (frame) => {
      const r = frame.getBoundingClientRect();
      if (r.top < 0 || r.bottom > innerHeight + 0.5) frame.scrollIntoView({block: 'start'});
    });
    const box = await (await this.page.$('#screen')).boundingBox();
    return {x: box.x, y: box.y, scale: box.width / screenWidth};
  }
  // The middle of picture pixel (x, y) in the page.
  async at(x, y) {
    const p = await this.place();
    return [p.x + (x + 0.5) * p.scale, p.y + (y + 0.5) * p.scale];
  }
  async move(x, y) { await this.page.mouse.move(...await this.at(x, y)); }
  async click(x, y, button = 'left') {
    await this.move(x, y);
    await this.page.mouse.down({button});
    await this.page.mouse.up({button});
  }
  async drag(points, button = 'left') {
    await this.move(...points[0]);
    await this.page.mouse.down({button});
    for (const p of points.slice(1)) await this.move(...p);
    await this.page.mouse.up({button});
  }
  async press(key, times = 1) { for (let i = 0; i < times; ++i) await this.page.keyboard.press(key); }
  async type(text) { await this.page.keyboard.type(text); }

  // The canvas as colour numbers, once the program has handled everything
  // given to it and the page has drawn it.
  async screen() {
    await this.settle();
    return colourNumbers(this.page);
  }
  // Waits until the program sleeps for input and no picture is pending.
  async settle() {
    await this.page.waitForFunction(async () => {
      const {host} = await import(document.querySelector('script[type=module]').src);
      return host.waking !== null && host.pending === null;
    }, {polling: 'raf'});
  }
}

// The colour number at (x, y) of a screen as colourNumbers gives it.
function colourAt(screen, x, y) { return parseInt(screen[y * screenWidth + x], 16); }

// How many pixels of the area have the colour.
function countIn(screen, [left, top, right, bottom], colour) {
  let n = 0;
  for (let y = top; y <= bottom; ++y)
    for (let x = left; x <= right; ++x) if (colourAt(screen, x, y) === colour) ++n;
  return n;
}

// The page's canvas, or a PNG of 640 x 480 decoded by the page itself, as
// colour numbers by the palette the program gave the page: one hex digit a
// pixel, row by row, '?' where a pixel has no palette colour.
function colourNumbers(page, png = null) {
  return page.evaluate(async (base64) => {
    const {host} = await import(document.querySelector('script[type=module]').src);
    let picture = document.getElementById('screen');
    if (base64) {
      // Not fetched: the page's policy fetches nothing but its own files.
      const blob = new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], {type: 'image/png'});
      const bitmap = await createImageBitmap(blob, {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      picture = new OffscreenCanvas(bitmap.width, bitmap.height);
      picture.getContext('2d').drawImage(bitmap, 0, 0);
    }
    const data = picture.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
    const numbers = new Map(host.palette.map((rgb, n) => [rgb, n.toString(16)]));
    let text = '';
    for (let i = 0; i < data.length; i += 4)
      text += numbers.get(data[i] << 16 | data[i + 1] << 8 | data[i + 2]) || '?';
    return text;
  }, png && Buffer.from(png).toString('base64'));
}

// Where two screens differ, but within the boxes skipped: null when nowhere.
function firstDifference(one, other, skipped = []) {
  if (one.length !== other.length) return `sizes ${one.length} and ${other.length}`;
  for (let i = 0; i < one.length; ++i) {
    const x = i % screenWidth, y = Math.floor(i / screenWidth);
    if (one[i] === other[i]) continue;
    if (skipped.some(([l, t, r, b]) => x >= l && x <= r && y >= t && y <= b)) continue;
    return `(${x}, ${y}): ${one[i]} against ${other[i]}`;
  }
  return null;
}

// The cells the mask shows, -1 for the light grey an empty cell is drawn
// in, as a light grey cell is too.
const maskCells = (screen) => Array.from({length: cellCount}, (_, k) => {
  const c = colourAt(screen, ...nthCell(k));
  return c === lightGrey ? -1 : c;
});
// Whether the mask shows the car's cells, each in its colour, an empty one
// light grey.
const showsCells = (screen, cells) => cells.every((v, k) => colourAt(screen, ...nthCell(k)) === (v < 0 ? lightGrey : v));

// A car file's text as the editor writes it.
function carText(cells) { return 'CCar ' + cells.map((c) => c + ' ').join(''); }

// Types the name into the dialog's field, over what it held.
async function typeName(user, name) {
  await user.click(...at.field);
  await user.press('Home');
  await user.press('Delete', 32);
  await user.type(name);
}

// The file window that the button opens, given the name and confirmed.
async function fileDialog(user, button, name) {
  await user.click(...button);
  await typeName(user, name);
  await user.click(...at.confirm);
}

// The launcher's menu: its focused caption bar, the desktop around it, the
// three buttons with their captions.
function launcherShown(screen) {
  return colourAt(screen, ...desktop.besideMenu) === lightGrey && colourAt(screen, ...onBar(windows.menu)) === blue &&
    menuButtons.every((button) => countIn(screen, grown(area(button), -5), black) > 20);
}
// The editor's window, with its palette below the caption, and no save or
// open window beside it.
function editorShown(screen) {
  return colourAt(screen, ...onBar(windows.editor)) === blue && countIn(screen, area(palette), white) > 0 &&
    colourAt(screen, ...desktop.besideEditor) === lightGrey;
}
// The editor's message window ("Can't save this file." and the like): its
// caption bar and a line of text.
function messageShown(screen) {
  return colourAt(screen, ...onBar(windows.message)) === blue && countIn(screen, grown(messageLabel, -2), black) > 50;
}

// The folder of the build's own files that the pages in webFolder name.
function buildFolder(webFolder) {
  const html = fs.readFileSync(path.join(webFolder, 'index.html'), 'utf8');
  return path.join(webFolder, html.match(/src="([^"/]+)\/page\.js"/)[1]);
}

// The screens a first visit is tried on: desktop windows of common sizes,
// a phone upright and on its side.
const commonScreens = [[1366, 657], [1440, 789], [1536, 730], [1920, 970], [2560, 1289], [2560, 1440], [1400, 1100],
  [1280, 900], [800, 600]].map(([width, height]) => ({width, height, deviceScaleFactor: 1}))
  .concat([[390, 844], [844, 390]].map(([width, height]) =>
    ({width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true})));

// A first visit at the viewport, on an origin of its own: the cumulative
// layout shift (the browser's own sum of how far what was shown moved)
// once the page has settled, and the picture's scale then.
async function firstVisit(browser, folder, viewport) {
  const site = await served(folder);
  const page = await browser.newPage();
  try {
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(() => {
      window.layoutShift = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.layoutShift += entry.value;
      }).observe({type: 'layout-shift', buffered: true});
    });
    await page.goto(`${site.origin}/index.html`);
    await new User(page).settle();
    await new Promise((resolve) => setTimeout(resolve, 1500));
    return await page.evaluate(() => ({shift: window.layoutShift,
      scale: document.getElementById('screen').getBoundingClientRect().width / 640,
      inView: document.getElementById('screen').getBoundingClientRect().bottom <= innerHeight + 0.5}));
  } finally {
    await page.close();
    site.stop();
  }
}

module.exports = {launch, served, buildFolder, commonScreens, firstVisit, downloadsTo, downloaded, User, colourAt, colourNumbers, firstDifference,
  screenWidth, screenHeight, black, blue, lightGrey, white, maskCells, showsCells, carText, typeName, fileDialog,
  launcherShown, editorShown, messageShown};
