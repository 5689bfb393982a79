// The page's files used as users use them: several tabs saving, a tab
// reloaded, navigated away or closed at any moment after a save, storage
// that fails, uploads and removals. After each group a fresh tab lists
// exactly the files expected, each with its bytes.
'use strict';
const {execFileSync} = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch, served, User, colourAt, colourNumbers, blue, showsCells, carText, typeName, fileDialog, messageShown,
  editorShown} = require('./browser');
const {at, swatch, nthCell, desktop, onBar, windows} = require('./spots');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A tab of the page with the editor's drawing window open. Its `changes`
// are the paths of the store's changes it heard of, in order; before(page)
// runs in it before the page's own scripts.
async function editorTab(context, before = null) {
  const page = await context.browser.newPage();
  page.on('pageerror', (e) => context.errors.push(e.stack));
  page.on('console', (m) => { if (m.type() === 'error') context.errors.push(m.text()); });
  page.on('dialog', (d) => (page.answers.shift() ? d.accept() : d.dismiss()));
  page.answers = [];
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(`${context.origin}/pixwork.html`);
  const user = new User(page);
  await user.settle();
  await page.evaluate(async () => {
    const {store} = await import(document.querySelector('script[type=module]').src);
    window.changes = [];
    store.onChange(({paths}) => changes.push(...paths || [null]));
  });
  await user.click(...at.newCar);
  await user.settle();
  return {page, user, cells: new Array(225).fill(-1)};
}

// A user works in the tab in front; a hidden tab draws nothing.
async function paint(tab, colour, indices) {
  await tab.page.bringToFront();
  await tab.user.click(...swatch(colour));
  for (const k of indices) {
    await tab.user.click(...nthCell(k));
    tab.cells[k] = colour;
  }
}

// Opens the save window with the name typed; a click on at.confirm saves.
async function readyToSave(tab, name) {
  await tab.page.bringToFront();
  await tab.user.click(...at.saveAs);
  await typeName(tab.user, `tarmaq\\${name}`);
}

// Saves and answers whether the program said it was done: the save window
// closed without a message.
async function save(tab, name) {
  await readyToSave(tab, name);
  await tab.user.click(...at.confirm);
  return !messageShown(await tab.user.screen());
}

// What a fresh tab lists, once its list is the store's, and the bytes of each.
async function stored(context) {
  const page = await context.browser.newPage();
  try {
    await page.goto(`${context.origin}/index.html`);
    const handle = await page.waitForFunction(async () => {
      const {store} = await import(document.querySelector('script[type=module]').src);
      const names = (await store.list('tarmaq/')).map((f) => f.path.slice('tarmaq/'.length));
      // The cars and, apart, tarmaq's other files.
      const shown = [...document.querySelectorAll(':is(#list, #others) a[download]')].map((a) => a.download);
      return [...names].sort().join('/') === shown.sort().join('/') && names;
    }, {timeout: 5000, polling: 100});
    const names = await handle.jsonValue();
    return new Map(await page.evaluate(async (names) => {
      const {store} = await import(document.querySelector('script[type=module]').src);
      return Promise.all(names.map(async (n) => [n, new TextDecoder('latin1').decode(await store.read('tarmaq/' + n))]));
    }, names));
  } finally {
    await page.close();
  }
}

// Whether a fresh tab lists exactly the expected files with their bytes.
async function matchesStore(context) {
  const found = await stored(context);
  const wrong = [...new Set([...found.keys(), ...context.expected.keys()])]
    .filter((n) => found.get(n) !== context.expected.get(n));
  return wrong.length === 0 ? '' : wrong.map((n) =>
    `${n}: ${found.has(n) ? found.get(n).slice(0, 40) : 'missing'} against ${context.expected.get(n)?.slice(0, 40) ?? 'none'}`).join('; ');
}

// Files an earlier page kept in its file system's database, before the
// profile had the store: the first page of the store lists them.
async function takenOver(context, check) {
  const page = await context.browser.newPage();
  await page.goto(`${context.origin}/manifest.webmanifest`);
  const text = carText([...Array(225)].map((_, k) => (k === 112 ? 10 : -1)));
  await page.evaluate((text) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/home/web', 21);
    request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    request.onsuccess = () => {
      const tx = request.result.transaction('FILE_DATA', 'readwrite');
      const files = tx.objectStore('FILE_DATA');
      files.put({timestamp: new Date(), mode: 0o40755}, '/home/web/tarmaq');
      files.put({timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text)}, '/home/web/tarmaq/old.car');
      files.put({timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(3)}, '/home/web/tarmaq/.old.car.x.carsave');
      tx.oncomplete = () => { request.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), text);
  await page.close();
  context.expected.set('old.car', text);
  const wrong = await matchesStore(context);
  check('files an earlier page kept are listed, with their bytes, by the first page of the store', !wrong, wrong);
}

async function tabsSaving(context, check) {
  const [a, b, c] = [await editorTab(context), await editorTab(context), await editorTab(context)];
  const {expected} = context;

  const turns = [[a, 2, 0, 'a.car'], [b, 3, 1, 'b.car'], [a, 4, 2, 'c.car'], [c, 5, 3, 's.car'], [b, 6, 4, 's.car'],
    [c, 7, 5, '.dot.car']];
  let said = true;
  for (const [tab, colour, k, name] of turns) {
    await paint(tab, colour, [k]);
    said = await save(tab, name) && said;
    expected.set(name, carText(tab.cells));
  }
  let wrong = await matchesStore(context);
  check('three tabs saving in turns, two of them the same name, one a hidden name: every file kept, the later save of a name wins',
    said && !wrong, wrong || 'a save failed');
  const listedInA = await a.page.waitForFunction(() =>
    ['b.car', 's.car'].every((n) => document.querySelector(`#list a[download="${n}"]`)), {timeout: 3000, polling: 100})
    .then(() => true, () => false);
  check('a tab\'s list shows what other tabs saved', listedInA);

  // Interleaved: every tab's save window confirmed before any save is done.
  const interleave = async (names) => {
    for (const [k, tab] of [a, b, c].entries()) {
      await paint(tab, 9 + k, [20 + k]);
      await readyToSave(tab, names[k]);
    }
    for (const tab of [a, b, c]) {
      await tab.page.bringToFront();
      await tab.user.click(...at.confirm);
    }
    const said = [];
    for (const tab of [a, b, c]) {
      await tab.page.bringToFront();
      said.push(!messageShown(await tab.user.screen()));
    }
    return said;
  };
  const differentSaid = await interleave(['i-a.car', 'i-b.car', 'i-c.car']);
  [a, b, c].forEach((tab, k) => expected.set(['i-a.car', 'i-b.car', 'i-c.car'][k], carText(tab.cells)));
  wrong = await matchesStore(context);
  check('three tabs saving different names at once: every file kept', differentSaid.every(Boolean) && !wrong,
    wrong || differentSaid.join());

  const sameSaid = await interleave(['j.car', 'j.car', 'j.car']);
  const found = (await stored(context)).get('j.car');
  const whole = [a, b, c].map((tab) => carText(tab.cells)).includes(found);
  if (whole) expected.set('j.car', found);
  wrong = await matchesStore(context);
  check('three tabs saving the same name at once: one whole drawing under it, no other file touched',
    sameSaid.every(Boolean) && whole && !wrong, wrong || String(found).slice(0, 40));

  // A tab opens what another saved after it started.
  await a.page.bringToFront();
  await fileDialog(a.user, at.openFile, 'tarmaq\\b.car');
  const screen = await a.user.screen();
  const cells = expected.get('b.car').split(' ').slice(1, 226).map(Number);
  check('a tab opens the drawing another tab saved', showsCells(screen, cells));

  // A tab gone to another page and back, perhaps kept by the browser meanwhile.
  await a.page.goto(`${context.origin}/manifest.webmanifest`);
  await paint(b, 8, [30]);
  const backSaid = await save(b, 'back.car');
  expected.set('back.car', carText(b.cells));
  await a.page.goBack();
  await a.page.bringToFront();
  const kept = await a.page.evaluate(() => window.changes !== undefined);
  const listedBack = await a.page.waitForFunction(() => document.querySelector('#list a[download="back.car"]'),
    {timeout: 3000, polling: 100}).then(() => true, () => false);
  let openedBack = true;
  if (kept) {
    await fileDialog(a.user, at.openFile, 'tarmaq\\back.car');
    openedBack = !messageShown(await a.user.screen());
  }
  check('a tab gone to another page and back lists, and opens, what another tab saved meanwhile',
    backSaid && listedBack && openedBack, `kept by the browser: ${kept}, listed: ${listedBack}, opened: ${openedBack}`);
  for (const tab of [a, b, c]) await tab.page.close();
}

// The tab goes this way right after the save was confirmed.
const leavings = {
  reload: (page) => page.evaluate(() => setTimeout(() => location.reload())),
  navigation: (page) => page.evaluate(() => setTimeout(() => { location.href = 'index.html'; })),
  close: (page) => page.close(),
};

async function tabGoneAfterSave(context, check) {
  for (const [how, leave] of Object.entries(leavings)) {
    const name = `gone-${how}.car`;
    const outcomes = [];
    let good = true;
    for (const [k, delay] of [0, 5, 10, 30, 100].entries()) {
      const tab = await editorTab(context);
      await paint(tab, 1 + k, [k, 100 + k]);
      await readyToSave(tab, name);
      const before = context.expected.get(name) ?? null, after = carText(tab.cells);
      await tab.user.click(...at.confirm);
      if (delay) await sleep(delay);
      // Whether the save was done is read at the very moment the tab goes.
      const done = await tab.page.evaluate((p) => changes.includes(p), `tarmaq/${name}`);
      tab.page.answers = [true];  // asked whether to leave a drawing not yet saved: yes
      await leave(tab.page);
      if (!tab.page.isClosed()) await tab.page.close();
      const found = (await stored(context)).get(name) ?? null;
      const fine = (found === after || (found === before && !done)) && (before === null || found !== null);
      good = good && fine;
      if (found !== null) context.expected.set(name, found);
      outcomes.push(`${delay} ms: ${done ? 'done' : 'not yet'}, ${found === after ? 'new' : found === before ? 'old' : 'other'}`);
    }
    const wrong = await matchesStore(context);
    check(`a ${how} 0 to 100 ms after a save keeps the old file or the new one, the new one whenever the save was done`,
      good && !wrong, `${outcomes.join('; ')} ${wrong}`);
  }
}

// Makes every write of the store fail as a full disk does, while failWrites.
function failingWrites() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.failWrites) throw new DOMException('the disk is full', 'QuotaExceededError');
    return put.apply(this, args);
  };
}

async function storageFailing(context, check) {
  const tab = await editorTab(context, failingWrites);
  await tab.page.evaluate(() => { window.failWrites = true; });
  await paint(tab, 12, [50, 51]);
  const said = await save(tab, 'full.car');
  const note = await tab.page.$eval('#note', (p) => p.textContent);
  let wrong = await matchesStore(context);
  check('a save the store cannot take shows the failure message, the page names it, nothing is kept',
    !said && /full\.car was not kept: .*full/.test(note) && !wrong, `${note} ${wrong}`);
  await tab.user.click(...at.ok);
  await tab.page.evaluate(() => { window.failWrites = false; });
  const saidAfter = await save(tab, 'full.car');
  context.expected.set('full.car', carText(tab.cells));
  wrong = await matchesStore(context);
  check('the same save once the store takes writes again is kept', saidAfter && !wrong, wrong);
  await tab.page.close();

  const bare = await editorTab(context, () => {
    Object.defineProperty(window, 'indexedDB', {value: undefined});
  });
  await paint(bare, 4, [7]);
  const bareSaid = await save(bare, 'bare.car');
  const bareNote = await bare.page.$eval('#note', (p) => p.textContent);
  check('a browser without IndexedDB: the page says no files can be kept, a save shows its failure',
    !bareSaid && /no IndexedDB/.test(bareNote), bareNote);
  await bare.page.close();
}

// A file the editor writes where it is, as it does where its folder may
// not be written: kept once synced, and the store's failure is the save's.
async function writtenInPlace(context, check) {
  const tab = await editorTab(context, failingWrites);
  await tab.page.evaluate(async () => {
    const module = (await import(document.querySelector('script[type=module]').src)).host.front();
    module.FS.chmod(module.FS.cwd() + '/tarmaq', 0o555);
  });
  await paint(tab, 3, [60]);
  const name = 'full.car';  // there from the failing store's cases
  const before = context.expected.get(name);
  await tab.page.evaluate(() => { window.failWrites = true; });
  const failedSaid = await save(tab, name);
  let wrong = await matchesStore(context);
  check('a save written in place that the store cannot take shows the failure, the old file stays kept',
    before && !failedSaid && !wrong, wrong);
  await tab.user.click(...at.ok);
  await tab.page.evaluate(() => { window.failWrites = false; });
  const said = await save(tab, name);
  context.expected.set(name, carText(tab.cells));
  wrong = await matchesStore(context);
  check('a save written in place is kept', said && !wrong, wrong);
  await tab.page.close();
}

// A profile on a 40 MB file system, where it can be mounted (as root): a
// 60 MB upload is refused in words, and a save said done is kept.
async function diskFull(context, check, files) {
  if (process.getuid?.() !== 0) {
    console.log('skip a profile on a small disk: not root');
    return;
  }
  const disk = fs.mkdtempSync(path.join(os.tmpdir(), 'small-disk-'));
  try {
    execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=40m', 'tmpfs', disk]);
  } catch {
    fs.rmdirSync(disk);
    console.log('skip a profile on a small disk: tmpfs cannot be mounted here');
    return;
  }
  const browser = await launch(disk);
  const small = {...context, browser, expected: new Map()};
  try {
    const tab = await editorTab(small), other = await editorTab(small);
    const big = path.join(files, 'big.car');
    fs.writeFileSync(big, crypto.randomBytes(60 * 1024 * 1024));
    await (await tab.page.waitForSelector('#upload')).uploadFile(big);
    const note = await tab.page.waitForFunction(() => {
      const text = document.getElementById('note').textContent;
      return /big\.car/.test(text) && text;
    },
      {timeout: 30000, polling: 100}).then((h) => h.jsonValue(), () => 'no word of it');
    await paint(tab, 14, [112]);
    const said = await save(tab, 'after.car');
    if (said) small.expected.set('after.car', carText(tab.cells));
    const wrong = await matchesStore(small);
    check('a profile on a 40 MB disk: a 60 MB upload says it was not kept and is not listed; a save said done is kept',
      /big\.car was not kept/.test(note) && !wrong, `${note} ${wrong}`);
    // The disk itself full, past what the browser counted on: its own
    // writes fail, and it closes the store's connection.
    const filler = path.join(disk, 'filler');
    const chunk = Buffer.alloc(1024 * 1024);
    try {
      for (;;) fs.appendFileSync(filler, chunk);
    } catch {
      // full
    }
    await paint(tab, 15, [114]);
    const fullSaid = await save(tab, 'after.car');
    if (!fullSaid) await tab.user.click(...at.ok);
    fs.rmSync(filler);
    // Room again: no tab is left unable to save until it is reloaded.
    await paint(tab, 15, [115]);
    const tabSaid = await save(tab, 'after.car');
    await paint(other, 13, [113]);
    const otherSaid = await save(other, 'other.car');
    small.expected.set('after.car', carText(tab.cells)).set('other.car', carText(other.cells));
    const wrongAfter = await matchesStore(small);
    check('after the disk was full, every open tab saves again once it has room, and its save is kept',
      tabSaid && otherSaid && !wrongAfter, `full: ${fullSaid}, then ${tabSaid} ${otherSaid} ${wrongAfter}`);
  } finally {
    await browser.close();
    await sleep(200);
    execFileSync('umount', ['-l', disk]);
    fs.rmdirSync(disk);
  }
}

async function uploadsAndRemovals(context, check, files) {
  const [a, b] = [await editorTab(context), await editorTab(context)];
  const first = carText([...Array(225)].map((_, k) => (k % 7 === 0 ? 2 : -1)));
  const second = carText([...Array(225)].map((_, k) => (k % 5 === 0 ? 13 : -1)));
  const file = (folder, name, text) => {
    fs.mkdirSync(path.join(files, folder), {recursive: true});
    fs.writeFileSync(path.join(files, folder, name), text, 'latin1');
    return path.join(files, folder, name);
  };
  const uploaded = async (name, text, answers = []) => {
    await a.page.bringToFront();
    a.page.answers = answers;
    const dialogs = [];
    const listen = (d) => dialogs.push(d.message());
    a.page.on('dialog', listen);
    await a.page.$eval('#note', (p) => { p.textContent = ''; });
    await (await a.page.waitForSelector('#upload')).uploadFile(file(String(Math.random()), name, text));
    const note = await (await a.page.waitForFunction(() => document.getElementById('note').textContent, {polling: 100})).jsonValue();
    a.page.off('dialog', listen);
    return {note, dialogs};
  };

  let said = await uploaded('up.car', first);
  context.expected.set('up.car', first);
  let wrong = await matchesStore(context);
  check('an upload is listed in every tab with its bytes', /up\.car uploaded/.test(said.note) && !wrong,
    said.note + wrong);
  said = await uploaded('up.car', second, [false]);
  context.expected.set('up-2.car', second);
  wrong = await matchesStore(context);
  check('an upload of an existing name asks; told no, it keeps both under a free name',
    /up\.car exists/.test(said.dialogs[0]) && /up\.car uploaded as up-2\.car/.test(said.note) && !wrong,
    `${said.dialogs} ${said.note} ${wrong}`);
  said = await uploaded('up.car', second, [true]);
  context.expected.set('up.car', second);
  wrong = await matchesStore(context);
  check('told yes, it replaces the file', said.dialogs.length === 1 && !wrong, wrong);
  said = await uploaded('notes.txt', 'not a drawing');
  context.expected.set('notes.txt', 'not a drawing');
  wrong = await matchesStore(context);
  check('an upload that does not read as a car is named so', /notes\.txt does not read as a car file/.test(said.note) &&
    !wrong, said.note + wrong);

  const open = async (name) => {
    await a.page.bringToFront();
    await fileDialog(a.user, at.openFile, `tarmaq\\${name}`);
    return a.user.screen();
  };
  const screen = await open('up-2.car');
  const cells = second.split(' ').slice(1, 226).map(Number);
  check('the running editor opens an upload', showsCells(screen, cells));

  const removeButton = 'button[data-name="up-2.car"]';
  // A tab in the background holds its dialogs until it comes to the front.
  const remove = async (answer) => {
    await a.page.bringToFront();
    a.page.answers = [answer];
    await a.page.click(removeButton);
  };
  await remove(false);
  wrong = await matchesStore(context);
  check('a removal not confirmed removes nothing', !wrong, wrong);
  await remove(true);
  await a.page.waitForFunction((s) => !document.querySelector(s), {polling: 100}, removeButton);
  context.expected.delete('up-2.car');
  wrong = await matchesStore(context);
  const goneInB = await b.page.waitForFunction((s) => !document.querySelector(s), {timeout: 3000, polling: 100}, removeButton)
    .then(() => true, () => false);
  check('a confirmed removal: the file is gone from the store and from every tab\'s list', !wrong && goneInB, wrong);
  check('the running editor no longer finds it', messageShown(await open('up-2.car')));
  const storage = await a.page.$eval('#storage', (p) => p.textContent);
  check('the page says how much of the browser\'s storage is used and whether it is kept for good',
    /Files stored in this browser: (\d+ kB|[\d.]+ MB) of [\d.]+ [kMG]B used; (kept until you remove them|the browser may clear them)/.test(storage),
    storage);
  for (const tab of [a, b]) await tab.page.close();
}

// Names that lead out of the folder the page keeps, or that a save's own new
// files have: such a save fails as a failed save does, and the page says why.
async function savesNotKept(context, check) {
  const tab = await editorTab(context);
  await paint(tab, 6, [40]);
  const table = [
    ['\\root.car', /\/root\.car was not kept: the page keeps only the files of its own folder/],
    ['..\\up.car', /\/home\/up\.car was not kept: the page keeps only/],
    // No such folder: the save fails as on any system, before the page is asked.
    ['\\other\\x.car', /^$/],
    ['..\\..\\name', /^\/name was not kept: the page keeps only/],
    // Kept, but never listed to be downloaded or removed.
    ['top.car', /\/home\/web\/top\.car was not kept: the page keeps only the files of its own folder, tarmaq/],
    ['C:top2.car', /top2\.car was not kept: the page keeps only/],
    ['tarmaq\\.a.carsave', /\.a\.carsave was not kept: names of this form are the page's own/],
  ];
  for (const [name, why] of table) {
    await tab.page.$eval('#note', (p) => { p.textContent = ''; });
    await tab.user.click(...at.saveAs);
    await typeName(tab.user, name);
    await tab.user.click(...at.confirm);
    const failed = messageShown(await tab.user.screen());
    const note = await tab.page.$eval('#note', (p) => p.textContent);
    if (failed) await tab.user.click(...at.ok);
    check(`a save as "${name}", which no reload would find, shows the failure and the page says why`,
      failed && why.test(note), `${failed ? 'failed' : 'said done'}; ${note}`);
  }
  const wrong = await matchesStore(context);
  check('and nothing of them is in the store', !wrong, wrong);
  await tab.page.close();
}

// A change read by another tab: its list reads no file's bytes, its
// program's folder only the changed file's.
async function changesReadLittle(context, check) {
  const [a, b] = [await editorTab(context), await editorTab(context)];
  await b.page.evaluate(async () => {
    const {store} = await import(document.querySelector('script[type=module]').src);
    const read = store.read.bind(store);
    window.reads = [];
    store.read = (path) => { reads.push(path); return read(path); };
  });
  await paint(a, 11, [90]);
  await save(a, 'little.car');
  context.expected.set('little.car', carText(a.cells));
  await b.page.waitForFunction(() => document.querySelector('#list a[download="little.car"]'), {timeout: 5000});
  await sleep(200);
  const reads = await b.page.evaluate(() => reads);
  check('a save another tab hears of is read there once, the other files not at all',
    [...new Set(reads)].join() === 'tarmaq/little.car' && reads.length <= 2, reads.join());
  const link = await b.page.$('#list a.share[title$="little.car"]');
  await b.page.bringToFront();
  await link.hover();
  const href = await b.page.waitForFunction((a) => a.href.includes('#car1.') && a.href, {timeout: 3000}, link)
    .then((h) => h.jsonValue(), () => '');
  check('its share link is made when pointed at', href.endsWith('.little'), href);
  for (const tab of [a, b]) await tab.page.close();
}

// Reads of an upload's bytes take a second: another tab works meanwhile.
function slowUploads() {
  const read = Blob.prototype.arrayBuffer;
  Blob.prototype.arrayBuffer = function () {
    return new Promise((resolve) => setTimeout(resolve, 1000)).then(() => read.call(this));
  };
}

// Two tabs uploading the same name at once: the later one asks, as it would
// have had the first one been done before it began, and replaces nothing
// without the user's word.
async function uploadsAtOnce(context, check, files) {
  const slow = await editorTab(context, slowUploads), quick = await editorTab(context);
  const texts = ['CCar ' + '3 '.repeat(225), 'CCar ' + '5 '.repeat(225), 'CCar ' + '9 '.repeat(225)];
  const file = (text, k) => {
    fs.mkdirSync(path.join(files, `twin${k}`), {recursive: true});
    fs.writeFileSync(path.join(files, `twin${k}`, 'twin.car'), text);
    return path.join(files, `twin${k}`, 'twin.car');
  };
  const dialogs = [];
  slow.page.on('dialog', (d) => dialogs.push(d.message()));
  const noted = (tab) => tab.page.waitForFunction(() => document.getElementById('note').textContent,
    {polling: 100, timeout: 10000}).then((h) => h.jsonValue(), () => 'no word');
  // A free name, taken by the quick tab while the slow one reads its file.
  await slow.page.bringToFront();
  slow.page.answers = [false];
  // The quick tab stays behind: the slow one's question shows in front.
  await (await slow.page.waitForSelector('#upload')).uploadFile(file(texts[0], 0));
  await (await quick.page.waitForSelector('#upload')).uploadFile(file(texts[1], 1));
  const quickNote = await noted(quick);
  const slowNote = await noted(slow);
  context.expected.set('twin.car', texts[1]).set('twin-2.car', texts[0]);
  let wrong = await matchesStore(context);
  check('two tabs uploading the same free name at once: the later asks, and told no keeps both',
    /twin\.car uploaded\./.test(quickNote) && /twin\.car exists/.test(dialogs[0]) &&
    /twin\.car uploaded as twin-2\.car/.test(slowNote) && !wrong, `${quickNote} / ${dialogs} / ${slowNote} ${wrong}`);

  // A free name worked out before the question, taken meanwhile.
  for (const tab of [slow, quick]) await tab.page.$eval('#note', (p) => { p.textContent = ''; });
  dialogs.length = 0;
  await slow.page.bringToFront();
  slow.page.answers = [false];
  quick.page.answers = [false];
  await (await slow.page.waitForSelector('#upload')).uploadFile(file(texts[2], 2));
  while (!dialogs.length) await sleep(50);
  await quick.page.bringToFront();
  await (await quick.page.waitForSelector('#upload')).uploadFile(file(texts[0], 3));
  const quickFree = await noted(quick), slowFree = await noted(slow);
  context.expected.set('twin-3.car', texts[0]).set('twin-4.car', texts[2]);
  wrong = await matchesStore(context);
  check('two tabs keeping both under a free name at once: each its own free name, nothing replaced',
    /uploaded as twin-3\.car/.test(quickFree) && /uploaded as twin-4\.car/.test(slowFree) && !wrong,
    `${quickFree} / ${slowFree} ${wrong}`);
  for (const tab of [slow, quick]) await tab.page.close();
}

// Whether the browser asks before the tab reloads: a reload the user
// declines (the tab's answer) leaves the tab as it was.
async function asksBeforeReload(tab) {
  let asked = false;
  const listen = (d) => { asked = asked || d.type() === 'beforeunload'; };
  tab.page.on('dialog', listen);
  await tab.page.evaluate(() => { window.stays = true; });
  await tab.page.evaluate(() => location.reload()).catch(() => {});
  await sleep(500);
  tab.page.off('dialog', listen);
  const kept = await tab.page.evaluate(() => window.stays === true).catch(() => false);
  return {asked, kept};
}

async function unsavedAsks(context, check) {
  const tab = await editorTab(context);
  // The user has touched the page: a browser asks only then.
  const untouched = await asksBeforeReload(tab);
  check('a tab with an untouched drawing reloads without asking', !untouched.asked && !untouched.kept,
    JSON.stringify(untouched));
  const changed = await editorTab(context);
  await paint(changed, 2, [70, 71]);
  const unsaved = await asksBeforeReload(changed);
  await changed.user.move(...desktop.besideEditor);  // the pointer off the cells
  const screen = await changed.user.screen();
  check('a tab with an unsaved drawing asks before it reloads, and told no keeps the drawing',
    unsaved.asked && unsaved.kept && showsCells(screen, changed.cells), JSON.stringify(unsaved));
  await save(changed, 'asked.car');
  context.expected.set('asked.car', carText(changed.cells));
  const saved = await asksBeforeReload(changed);
  check('once it is saved, it reloads without asking', !saved.asked && !saved.kept, JSON.stringify(saved));
  await changed.page.close();
  // Opened, changed and changed back: as it was opened.
  await paint(tab, 2, [70]);
  await fileDialog(tab.user, at.openFile, 'tarmaq\\asked.car');
  await paint(tab, 4, [72]);
  await tab.user.click(...nthCell(72), 'right');
  const back = await asksBeforeReload(tab);
  check('a drawing opened and changed back to what it was reloads without asking', !back.asked, JSON.stringify(back));
  await tab.page.close();
}

// The store's database held back until the test lets it open, as a first
// visit's browser takes its time to make it.
function heldDatabase() {
  window.databaseOpen = false;
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (name, ...rest) {
    if (name !== 'pixwork-files') return open.call(this, name, ...rest);
    const handlers = {}, request = {};
    let real = null;
    for (const type of ['upgradeneeded', 'success', 'error', 'blocked'])
      Object.defineProperty(request, `on${type}`, {set: (f) => { handlers[type] = f; }});
    for (const field of ['result', 'error', 'transaction'])
      Object.defineProperty(request, field, {get: () => real[field]});
    window.letDatabaseOpen = () => {
      real = open.call(indexedDB, name, ...rest);
      for (const [type, handler] of Object.entries(handlers)) {
        real[`on${type}`] = (e) => {
          if (type === 'success') databaseOpen = true;
          handler(e);
        };
      }
    };
    return request;
  };
}

// A first visit: the editor starts before the browser has made the store,
// and a car another tab saves meanwhile is in its folder once there is one.
async function firstVisit(context, check, folder) {
  const site = await served(folder);
  const page = await context.browser.newPage();
  page.on('pageerror', (e) => context.errors.push(e.stack));
  await page.evaluateOnNewDocument(heldDatabase);
  await page.goto(`${site.origin}/pixwork.html`);
  const user = new User(page);
  const started = await Promise.race([user.settle().then(() => true), sleep(5000).then(() => false)]);
  const screen = started ? await colourNumbers(page) : '';
  check('a first visit shows the editor while its store is still being made',
    started && colourAt(screen, ...onBar(windows.navigator)) === blue && !await page.evaluate(() => databaseOpen));

  const other = await context.browser.newPage();
  await other.goto(`${site.origin}/index.html`);
  const cells = [...Array(225)].map((_, k) => (k % 16 === 3 ? 12 : -1));
  await other.evaluate(async (text) => {
    const {store} = await import(document.querySelector('script[type=module]').src);
    await store.write('tarmaq/meanwhile.car', new TextEncoder().encode(text));
  }, carText(cells));
  await other.close();
  await page.evaluate(() => letDatabaseOpen());
  await page.waitForFunction(() => document.querySelector('#list a[download="meanwhile.car"]'), {timeout: 5000})
    .catch(() => {});
  await fileDialog(user, at.openCar, 'tarmaq\\meanwhile.car');
  const opened = await user.screen();
  check('a car saved by another tab meanwhile opens there', editorShown(opened) && showsCells(opened, cells));
  await page.close();
  site.stop();
}

async function storeCases(origin, folder, check) {
  const files = fs.mkdtempSync(path.join(os.tmpdir(), 'web-uploads-'));
  const context = {browser: await launch(), origin, errors: [], expected: new Map()};
  try {
    await firstVisit(context, check, folder);
    await takenOver(context, check);
    await tabsSaving(context, check);
    await tabGoneAfterSave(context, check);
    await storageFailing(context, check);
    await writtenInPlace(context, check);
    await uploadsAndRemovals(context, check, files);
    await savesNotKept(context, check);
    await changesReadLittle(context, check);
    await uploadsAtOnce(context, check, files);
    await unsavedAsks(context, check);
    await diskFull(context, check, files);
  } finally {
    check('no page errors in the tabs of the store', context.errors.length === 0, context.errors.join('; '));
    await context.browser.close();
    fs.rmSync(files, {recursive: true, force: true});
  }
}

module.exports = {storeCases};
