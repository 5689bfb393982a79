// Measures the web build (figures, not tests): the time from loading the
// page to the launcher's first picture, the processor time of the idle page
// over 10 s (Chromium's task time), what each program loads, the time from
// a pointer event to its picture on the canvas, and from a click on
// "Tarmaq" to the DOS game's stand-in at work, the first time (the emulator
// fetched and started) and later; the first picture and the pointer again
// with the processor slowed four times (Chromium's CPU throttling), as on
// a slow phone; the game's files: the 2,000 a game writes kept and listed,
// a zip of 20,000 kept and listed, a zip bomb (1 GiB in 1 MB) refused, and
// the page's start with 512 MiB of them in the store. Given file names,
// saves pictures of the page for the
// README: in a maximised desktop browser (1920 x 970), on a phone upright
// (390 x 844) and on its side (844 x 390).
//   node tests/web/measure.js BUILD_WEB_FOLDER [DESKTOP.png [PHONE.png [SIDE.png]]]
'use strict';
const fs = require('fs');
const path = require('path');
const os = require('os');
const {launch, served, buildFolder, User, commonScreens, firstVisit} = require('./browser');
const {assembled, playOnce, zipOf} = require('./game_cases');
const {at, swatch, cell, nthCell, menuButton, desktop} = require('./spots');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs in the page before its own scripts: notes when the first picture
// reached the canvas, and from each pointer event to the picture drawn after
// it {ms, frame}, frame the ms from the event to the start of the frame that
// drew it, all in window.pictures.
function watchPictures() {
  const pictures = {firstAt: null, inputAt: null, latencies: []};
  window.pictures = pictures;
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'])
    addEventListener(type, (e) => { pictures.inputAt = e.timeStamp; }, true);
  let drew = false;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    drew = drew || this.canvas.id === 'screen';
    return put.apply(this, args);
  };
  const frame = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => frame((frameStart) => {
    drew = false;
    callback(frameStart);
    if (!drew) return;
    const now = performance.now();
    if (pictures.firstAt === null) pictures.firstAt = now;
    if (pictures.inputAt !== null) {
      pictures.latencies.push({ms: now - pictures.inputAt, frame: frameStart - pictures.inputAt});
      pictures.inputAt = null;
    }
  });
}

async function idleTaskPercent(page, seconds) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await task();
  await sleep(seconds * 1000);
  return ((await task()) - before) / seconds * 100;
}

// What a program's visit loads: the program itself, the page's own files
// and the app's service worker and manifest (the icons are the system's).
function sizes(folder) {
  const files = buildFolder(folder);
  const size = (file) => fs.statSync(path.join(files, file)).size;
  const page = fs.readdirSync(files).filter((f) => /\.(js|css)$/.test(f) && !/^(hubdeck|pixwork)\.js$/.test(f));
  const shared = page.reduce((sum, file) => sum + size(file), 0) +
    ['index.html', 'sw.js', 'manifest.webmanifest'].reduce((sum, file) => sum + size(path.join('..', file)), 0);
  for (const program of ['hubdeck', 'pixwork']) {
    const [js, wasm] = [size(`${program}.js`), size(`${program}.wasm`)];
    console.log(`${program}: ${js} B script + ${wasm} B wasm + ${shared} B page, service worker and manifest = ${js + wasm + shared} B`);
  }
  const emulator = fs.readdirSync(path.join(files, 'emulators')).map((f) => size(path.join('emulators', f)));
  console.log(`the emulator, fetched when the game first starts: ${emulator.reduce((a, b) => a + b, 0)} B`);
}

// The stand-in's file in the store, its time from the click: the game has
// read its car and written it, which is its first work.
async function gameStarts(browser, origin) {
  const files = fs.mkdtempSync(path.join(os.tmpdir(), 'web-measure-'));
  const page = await browser.newPage();
  const user = new User(page);
  await page.goto(`${origin}/index.html`);
  await user.settle();
  fs.writeFileSync(path.join(files, 'car00.car'), 'CCar\n');
  await (await page.waitForSelector('#upload')).uploadFile(path.join(files, 'car00.car'));
  await (await page.waitForSelector('#game-upload')).uploadFile(assembled('game', files));
  await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 1);
  const first = await playOnce(page, user);
  const later = [];
  for (let k = 0; k < 10; ++k) {
    await user.settle();
    later.push(await playOnce(page, user));
  }
  later.sort((a, b) => a - b);
  console.log(`click on Tarmaq to the game at work in the store: first ${first} ms, later median ` +
    `${later[5]} ms, largest ${later[9]} ms over 10`);
  await page.close();
  fs.rmSync(files, {recursive: true, force: true});
}

// Each on a page of a new origin, whose store is empty: the milliseconds
// from the click or the upload to the files listed or the bomb refused, and
// from a reload to the first picture with the large store.
async function gameFiles(browser, folder) {
  const files = fs.mkdtempSync(path.join(os.tmpdir(), 'web-measure-files-'));
  const fresh = async () => {
    const site = await served(folder), page = await browser.newPage(), user = new User(page);
    await page.goto(`${site.origin}/index.html`);
    await user.settle();
    return {site, page, user, done: async () => { await page.close(); site.stop(); }};
  };
  const listedAfter = async (page, start, count) => {
    await page.waitForFunction((n) => document.querySelectorAll('#game-list li').length === n,
      {timeout: 280000, polling: 100}, count);
    return Date.now() - start;
  };
  let at = await fresh();
  await (await at.page.waitForSelector('#game-upload')).uploadFile(assembled('many', files));
  await at.page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 1);
  let start = Date.now();
  await at.user.click(...menuButton(0));
  console.log(`a game's 2,000 files, from the click on Tarmaq to all kept and listed: ${await listedAfter(at.page, start, 2001)} ms`);
  await at.done();

  const entries = {};
  for (let i = 0; i < 20000; ++i) entries[`data/F${String(i).padStart(5, '0')}.DAT`] = `file ${i}`;
  fs.writeFileSync(path.join(files, 'many.zip'), zipOf(entries));
  at = await fresh();
  start = Date.now();
  await (await at.page.waitForSelector('#game-upload')).uploadFile(path.join(files, 'many.zip'));
  console.log(`a zip of 20,000 files, from the upload to all kept and listed: ${await listedAfter(at.page, start, 20000)} ms`);
  await at.done();

  const bomb = path.join(files, 'bomb.zip');
  fs.writeFileSync(bomb, zipOf({'BOMB.DAT': Buffer.alloc(1024 * 1024 * 1024)}));
  at = await fresh();
  start = Date.now();
  await (await at.page.waitForSelector('#game-upload')).uploadFile(bomb);
  const said = await (await at.page.waitForFunction(() => /Nothing was taken/.test(document.getElementById('note').textContent) &&
    document.getElementById('note').textContent, {timeout: 60000})).jsonValue();
  console.log(`a zip of ${fs.statSync(bomb).size} B holding 1 GiB, from the upload to its refusal: ${Date.now() - start} ms ` +
    `("${said}")`);

  await at.page.evaluate(async () => {
    const {store} = await import(document.querySelector('script[type=module]').src);
    for (let i = 0; i < 8; ++i) await store.write(`DATA${i}.BIN`, new Uint8Array(64 * 1024 * 1024).fill(i + 1));
  });
  const starts = [];
  for (let k = 0; k < 3; ++k) {
    start = Date.now();
    await at.page.reload();
    await at.user.settle();
    starts.push(Date.now() - start);
  }
  console.log(`the launcher's start with 512 MiB of the game's files in the store, reload to its picture: ` +
    `${starts.join(', ')} ms`);
  await at.done();
  fs.rmSync(files, {recursive: true, force: true});
}

// Pointer presses on the editor's cells, each given time to be drawn: the
// milliseconds from each event to its picture on the canvas, and how long
// a frame is here.
async function latency(page, said) {
  const user = new User(page);
  await user.click(...menuButton(1));  // "Pixwork"
  await user.settle();
  await user.click(...at.newCar);
  await user.settle();
  await page.evaluate(() => { pictures.latencies = []; });
  for (let k = 0; k < 40; ++k) {
    await user.click(...nthCell(k), k % 2 ? 'right' : 'left');
    await user.settle();
    await sleep(30);
  }
  const frame = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (times.length < 31) requestAnimationFrame(step);
      else resolve((times[30] - times[0]) / 30);
    };
    requestAnimationFrame(step);
  }));
  const measured = await page.evaluate(() => pictures.latencies);
  const all = measured.map((l) => l.ms).sort((a, b) => a - b);
  const quantile = (q) => all[Math.min(all.length - 1, Math.floor(q * all.length))];
  // Drawn in the first frame after the event: that frame began less than a
  // frame after it.
  const late = measured.filter((l) => l.frame >= frame).length;
  console.log(`pointer event to canvas${said}: median ${quantile(0.5).toFixed(1)} ms, 95th ${quantile(0.95).toFixed(1)} ms, ` +
    `largest ${all[all.length - 1].toFixed(1)} ms over ${all.length} events; a frame is ${frame.toFixed(1)} ms; ` +
    `${all.length - late} drawn in the first frame after their event, ${late} later`);
}

async function drawCar(user, tap) {
  await tap(...menuButton(1));  // "Pixwork"
  await user.settle();
  await tap(...at.newCar);
  await tap(...swatch(12));  // light red
  for (let j = 5; j <= 8; ++j) {
    const row = [];
    for (let i = 1; i <= 12; ++i) row.push(cell(i, j));
    await user.drag(row);
  }
}

// The first picture and the pointer, in a fresh tab whose processor is
// slowed that many times (1: not at all).
async function visit(browser, origin, slowed) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: slowed});
  await page.evaluateOnNewDocument(watchPictures);
  await page.goto(`${origin}/index.html`);
  await new User(page).settle();
  const said = slowed === 1 ? '' : ` with the processor slowed ${slowed} times`;
  console.log(`first picture ${(await page.evaluate(() => pictures.firstAt)).toFixed(0)} ms after navigation start${said}`);
  return {page, said};
}

// The editor with a car drawn in a fresh tab of that size, touched where
// the screen is a touch screen, shot whole.
async function picture(browser, folder, viewport, file) {
  // A fresh origin: each starts with nothing drawn.
  const site = await served(folder);
  const tab = await browser.newPage();
  await tab.setViewport(viewport);
  await tab.goto(`${site.origin}/index.html`);
  const user = new User(tab);
  await user.settle();
  await drawCar(user, async (x, y) => {
    if (viewport.hasTouch) await tab.touchscreen.tap(...await user.at(x, y));
    else await user.click(x, y);
    await user.settle();
  });
  if (!viewport.hasTouch) await user.move(...desktop.besideEditor);
  await user.settle();
  await tab.screenshot({path: file});
  console.log(`saved ${file} (${viewport.width} x ${viewport.height})`);
  await tab.close();
  site.stop();
}

async function main() {
  const [folder = 'build/web', ...files] = process.argv.slice(2);
  const site = await served(folder);
  sizes(folder);
  const browser = await launch();
  const {page} = await visit(browser, site.origin, 1);
  await sleep(500);
  console.log(`idle page: ${(await idleTaskPercent(page, 10)).toFixed(2)} % of a core (task time over 10 s)`);
  await latency(page, '');
  await gameStarts(browser, site.origin);
  await gameFiles(browser, folder);
  await page.close();
  // A new origin: the service worker of the first visit would serve this one.
  const slowSite = await served(folder);
  const slow = await visit(browser, slowSite.origin, 4);
  await latency(slow.page, slow.said);
  await slow.page.close();
  slowSite.stop();
  const screens = [{width: 1920, height: 970, deviceScaleFactor: 1},
    {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
    {width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true}];
  for (const viewport of commonScreens) {
    const {shift, scale} = await firstVisit(browser, folder, viewport);
    console.log(`first visit at ${viewport.width} x ${viewport.height}: layout shift ${shift.toFixed(3)}, ` +
      `the picture at scale ${scale.toFixed(2)}`);
  }
  for (const [k, file] of files.entries()) await picture(browser, folder, screens[k], file);
  await browser.close();
  site.stop();
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
