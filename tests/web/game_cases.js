// The DOS game in the page: the first picture comes with nothing of the
// emulator fetched; the game's files are uploaded beside tarmaq/ (one by
// one or as a .zip) and listed and removable there; "Tarmaq" runs the game
// in DOSBox built for the web, what it wrote is in the store and listed
// after a reload, the keys and the pointer reach it, and the menu is back.
// The game is one of the tests' stand-ins (tests/helpers/standin_*.asm),
// assembled here with nasm: one reads tarmaq\car00.car and writes what it
// read to tarmaq\read.txt and removes tarmaq\gone.car, the other writes
// the key, the mouse button and the pointer's place it got to
// tarmaq\input.bin.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {launch, User, launcherShown} = require('./browser');
const {menuButton, windows} = require('./spots');

const car = 'CCar\nthe stand-in reads this\n';
const written = 'tarmaq/READ.TXT';

// A .zip of the files (name to text or bytes), each deflated, as a zip
// tool would make it; damage, when given, states every file's checksum or
// size so, or packs it as those bytes.
function zipOf(files, damage = {}) {
  const locals = [], centrals = [];
  let offset = 0;
  for (const [name, contents] of Object.entries(files)) {
    const bytes = Buffer.from(contents), data = damage.packed ?? zlib.deflateRawSync(bytes), nameBytes = Buffer.from(name);
    const crc = damage.crc ?? zlib.crc32(bytes), size = damage.size ?? bytes.length;
    const head = (signature, length) => {
      const b = Buffer.alloc(length);
      b.writeUInt32LE(signature, 0);
      return b;
    };
    const local = head(0x04034b50, 30);
    local.writeUInt16LE(0x800, 6);  // names in UTF-8
    local.writeUInt16LE(8, 8);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(data.length, 18);
    local.writeUInt32LE(size, 22);
    local.writeUInt16LE(nameBytes.length, 26);
    const central = head(0x02014b50, 46);
    central.writeUInt16LE(0x800, 8);
    central.writeUInt16LE(8, 10);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(data.length, 20);
    central.writeUInt32LE(size, 24);
    central.writeUInt16LE(nameBytes.length, 28);
    central.writeUInt32LE(offset, 42);
    locals.push(local, nameBytes, data);
    centrals.push(central, nameBytes);
    offset += 30 + nameBytes.length + data.length;
  }
  const directory = Buffer.concat(centrals), end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(Object.keys(files).length, 8);
  end.writeUInt16LE(Object.keys(files).length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

// The stand-in of that name, assembled into the folder as tarmaq.exe.
function assembled(name, folder) {
  const game = path.join(folder, 'tarmaq.exe');
  const helpers = path.join(__dirname, '..', 'helpers');
  execFileSync('nasm', ['-f', 'bin', '-i', helpers + path.sep, '-o', game, path.join(helpers, `standin_${name}.asm`)]);
  return game;
}

const stored = (page, file) => page.evaluate(async (f) => {
  const {store} = await import(document.querySelector('script[type=module]').src);
  const bytes = await store.read(f);
  return bytes && new TextDecoder().decode(bytes);
}, file);
// The names a list shows; tarmaq's are its cars' and, apart, its other files'.
const listed = (page, list) => page.$$eval(`${list === 'list' ? ':is(#list, #others)' : '#' + list} li a[data-path]`,
  (as) => as.map((a) => a.textContent));

const storedYet = (page, file) => page.evaluate(async (f) => {
  const {store} = await import(document.querySelector('script[type=module]').src);
  return (await store.read(f)) !== null;
}, file);

// From a click on "Tarmaq" to the game's file in the store, while the
// user does what gives (the keys and the clicks before the game reads them
// wait for it, as a keyboard's do); -1 when it did not come.
async function playOnce(page, user, file = written, give = async () => {}) {
  await page.evaluate(async (f) =>
    (await import(document.querySelector('script[type=module]').src)).store.remove(f), file).catch(() => {});
  const start = Date.now();
  await user.click(...menuButton(0));
  while (Date.now() - start < 20000) {
    if (await storedYet(page, file)) return Date.now() - start;
    await give();
  }
  return -1;
}

// A group of cases in a browser of its own, with a folder for their files:
// the page errors they note in errors are a failed check of their own.
async function inFreshBrowser(prefix, during, check, cases) {
  const files = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  const browser = await launch();
  const errors = [];
  try {
    await cases({browser, files, errors});
  } finally {
    check(`no page errors while ${during}`, errors.length === 0, errors.join('; '));
    await browser.close();
    fs.rmSync(files, {recursive: true, force: true});
  }
}

async function gameCases(origin, check) {
  await inFreshBrowser('web-game-', 'the game ran', check, async ({browser, files, errors}) => {
    const game = assembled('game', files);
    fs.writeFileSync(path.join(files, 'car00.car'), car);
    const page = await browser.newPage();
    page.answers = [];
    page.on('dialog', (d) => (page.answers.shift() ? d.accept() : d.dismiss()));
    page.on('pageerror', (e) => errors.push(e.stack));
    // The emulator runs under the page's content security policy.
    page.on('console', (m) => { if (/Content Security Policy/.test(m.text())) errors.push(m.text()); });
    const fetched = [];
    page.on('request', (r) => fetched.push(r.url()));
    const user = new User(page);
    await page.goto(`${origin}/index.html`);
    const ofEmulator = (url) => url.includes('/emulators/') || url.endsWith('/dosbox.js');
    const emulatorFetched = () => fetched.some(ofEmulator);
    check('the first picture comes with nothing of the emulator fetched',
      launcherShown(await user.screen()) && !emulatorFetched(), fetched.filter(ofEmulator).join(' '));

    await (await page.waitForSelector('#upload')).uploadFile(path.join(files, 'car00.car'));
    await (await page.waitForSelector('#game-upload')).uploadFile(game);
    await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 1);
    check('the game\'s file is listed beside tarmaq, the car in it', JSON.stringify(await listed(page, 'game-list')) ===
      '["tarmaq.exe"]' && JSON.stringify(await listed(page, 'list')) === '["car00.car"]');

    await page.evaluate(async () => (await import(document.querySelector('script[type=module]').src)).store
      .write('tarmaq/gone.car', new TextEncoder().encode('CCar 1')));
    const first = await playOnce(page, user);
    check('"Tarmaq" runs the game in the page: what it read of tarmaq\\car00.car is in the store as tarmaq\\READ.TXT',
      first >= 0 && await stored(page, written) === car, String(await stored(page, written)));
    const removed = await page.waitForFunction(async () =>
      (await (await import(document.querySelector('script[type=module]').src)).store.read('tarmaq/gone.car')) === null &&
      ![...document.querySelectorAll(':is(#list, #others) li a[data-path]')].some((a) => a.textContent === 'gone.car'),
    {timeout: 5000}).then(() => true, () => false);
    check('what the game removed is gone from the store and the list', removed, JSON.stringify(await listed(page, 'list')));
    check('the emulator was fetched when the game started', emulatorFetched());
    check('the menu is back when the game ends', launcherShown(await user.screen()));
    const later = await playOnce(page, user);
    check('it runs again from the menu', later >= 0 && launcherShown(await user.screen()));

    await page.reload();
    await page.waitForFunction(() => document.querySelectorAll(':is(#list, #others) li').length === 2);
    check('what the game wrote is listed after a reload', (await listed(page, 'list')).includes('READ.TXT'),
      JSON.stringify(await listed(page, 'list')));

    // A .zip lands whole beside tarmaq, never in it.
    fs.writeFileSync(path.join(files, 'game.zip'),
      zipOf({'GAME.DAT': 'data', 'levels/ONE.LVL': 'level one', 'tarmaq/evil.car': 'CCar\n', '../up.txt': 'no'}));
    await (await page.waitForSelector('#game-upload')).uploadFile(path.join(files, 'game.zip'));
    await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 3);
    const note = await page.$eval('#note', (p) => p.textContent);
    check('a .zip of the game\'s files is taken whole beside tarmaq, a name in tarmaq or above refused',
      JSON.stringify((await listed(page, 'game-list')).sort()) === '["GAME.DAT","levels/ONE.LVL","tarmaq.exe"]' &&
      await stored(page, 'levels/ONE.LVL') === 'level one' && await stored(page, 'tarmaq/evil.car') === null &&
      note.includes('tarmaq/evil.car not taken') && note.includes('../up.txt not taken'), note);

    // The launcher's own folder holds what it may start and the cars, not
    // the rest of the game's files, which only the emulator reads.
    const launcherHas = await inPage(page, ({host}) => ['tarmaq.exe', 'tarmaq/car00.car', 'GAME.DAT', 'levels/ONE.LVL']
      .map((f) => host.front().FS.analyzePath('/home/web/' + f).exists));
    check('the launcher reads the game and the cars, not the game\'s other files',
      JSON.stringify(launcherHas) === '[true,true,false,false]', JSON.stringify(launcherHas));

    page.answers = [true];
    await page.click('#game-list li button[data-name="GAME.DAT"]');
    await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 2);
    check('a game\'s file is removed as a car is', await stored(page, 'GAME.DAT') === null);

    // The game uploaded in capitals, as DOS names it: the launcher finds it.
    const capitals = fs.mkdtempSync(path.join(files, 'capitals-'));
    fs.copyFileSync(game, path.join(capitals, 'TARMAQ.EXE'));
    page.answers = [true];
    await (await page.waitForSelector('#game-upload')).uploadFile(path.join(capitals, 'TARMAQ.EXE'));
    await page.waitForFunction(() => document.getElementById('note').textContent.includes('TARMAQ.EXE uploaded') &&
      [...document.querySelectorAll('#game-list li > a:first-child')].some((a) => a.textContent === 'TARMAQ.EXE'));
    check('the game uploaded as TARMAQ.EXE replaces tarmaq.exe, and "Tarmaq" runs it',
      JSON.stringify((await listed(page, 'game-list')).sort()) === '["TARMAQ.EXE","levels/ONE.LVL"]' &&
      await playOnce(page, user) >= 0, JSON.stringify(await listed(page, 'game-list')));

    // A game that reads the keyboard and the mouse: "a" and the left button,
    // given while it is in front, on a point of the menu where the
    // launcher, should one come late, does nothing.
    const menu = windows.menu.box, idle = [menu.x + 20, menu.y + menu.height - 15];
    const gameInFront = () => page.evaluate(async () => {
      const front = (await import(document.querySelector('script[type=module]').src)).host.front();
      return front !== null && !front.FS;
    });
    const inputs = fs.mkdtempSync(path.join(files, 'input-'));
    page.answers = [true];
    await (await page.waitForSelector('#game-upload')).uploadFile(assembled('input', inputs));
    await page.waitForFunction(() => document.getElementById('note').textContent.includes('tarmaq.exe uploaded'));
    // A save of another tab while it runs, of a file the game leaves as it
    // found it: the game's end never puts the old one back.
    const saved = 'CCar 2 saved while the game ran\n';
    let saving = true;
    const got = await playOnce(page, user, 'tarmaq/INPUT.BIN', async () => {
      if (!await gameInFront()) return;
      if (saving) {
        await page.evaluate(async (text) => (await import(document.querySelector('script[type=module]').src)).store
          .write('tarmaq/car00.car', new TextEncoder().encode(text)), saved);
        saving = false;
      }
      await user.press('a');
      await user.click(...idle);
    });
    const input = got >= 0 && await page.evaluate(async () =>
      [...await (await import(document.querySelector('script[type=module]').src)).store.read('tarmaq/INPUT.BIN')]);
    // Where the game's mouse driver has the pointer, in its 640 x 480 mode:
    // where it was on the picture, give or take a pixel of rounding.
    const word = (k) => input[k] | (input[k + 1] << 8);
    check('the keys and the pointer go to the game: "a" (0x1e61), the left button, where the click was',
      input && JSON.stringify(input.slice(0, 4)) === '[97,30,1,0]' &&
      Math.abs(word(4) - idle[0]) <= 1 && Math.abs(word(6) - idle[1]) <= 1,
      JSON.stringify({input, position: input && [word(4), word(6)], idle}));
    check('and the menu is back', launcherShown(await user.screen()));
    check('a file saved while the game ran, which the game left alone, stays as saved',
      !saving && await stored(page, 'tarmaq/car00.car') === saved, await stored(page, 'tarmaq/car00.car'));
  });
}

// The page's module, as a test reaches the store and the host.
const inPage = (page, work, ...args) => page.evaluate(async (source, ...given) => {
  const module = await import(document.querySelector('script[type=module]').src);
  return (0, eval)(source)(module, ...given);
}, work.toString(), ...args);
const putFile = (page, file, text) => inPage(page, ({store}, f, t) => store.write(f, new TextEncoder().encode(t)),
  file, text);
// Whether the game is in front: the page's own programs have a file system.
const gameRuns = (page) => inPage(page, ({host}) => host.front() !== null && !host.front().FS);
const waitFor = async (what, timeout = 10000) => {
  for (const start = Date.now(); Date.now() - start < timeout; await new Promise((r) => setTimeout(r, 50)))
    if (await what()) return true;
  return false;
};

// A game can neither lose a file nor leave its drive: a save made while it
// runs is kept, the game's copy beside it; a file of the game's named as
// the page's end once was neither ends it nor goes; a MOUNT it runs is
// refused.
async function gameSafetyCases(origin, check) {
  await inFreshBrowser('web-game-safe-', 'the games ran', check, async ({browser, files, errors}) => {
    const page = await browser.newPage();
    page.on('dialog', (d) => d.accept());
    page.on('pageerror', (e) => errors.push(e.stack));
    const user = new User(page);
    await page.goto(`${origin}/index.html`);
    await user.screen();
    fs.writeFileSync(path.join(files, 'car00.car'), car);
    await (await page.waitForSelector('#upload')).uploadFile(path.join(files, 'car00.car'));
    await (await page.waitForSelector('#game-upload')).uploadFile(assembled('rewrite', files));
    await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 1);
    // The game rewrites car00.car and waits for a key; give is done while
    // it waits. Answers whether it was there to the end.
    const play = async (give) => {
      await user.click(...menuButton(0));
      const started = await waitFor(() => gameRuns(page));
      await give();
      const ran = started && await gameRuns(page);
      await user.press('a');
      return ran && await waitFor(async () => !await gameRuns(page) && launcherShown(await user.screen()));
    };

    const saved = 'CCar saved in another tab while the game ran\n';
    const played = await play(() => putFile(page, 'tarmaq/car00.car', saved));
    const note = await page.$eval('#note', (p) => p.textContent);
    check('a save made while the game ran is kept, the game\'s copy beside it, with a note',
      played && await stored(page, 'tarmaq/car00.car') === saved &&
      await stored(page, 'tarmaq/car00-2.car') === "CCar the game's copy\r\n" && note.includes('tarmaq/car00-2.car'),
      JSON.stringify({played, now: await stored(page, 'tarmaq/car00.car'), beside: await stored(page, 'tarmaq/car00-2.car'),
        note}));

    fs.writeFileSync(path.join(files, 'ENDED.PXW'), 'a file of the game\'s own');
    await (await page.waitForSelector('#game-upload')).uploadFile(path.join(files, 'ENDED.PXW'));
    await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 2);
    // Long enough for the page to have seen any end the game could fake.
    const ranOn = await play(() => new Promise((r) => setTimeout(r, 1000)));
    check('a game whose file is named as an end mark runs on until it ends, the file kept',
      ranOn && await stored(page, 'ENDED.PXW') === 'a file of the game\'s own', String(ranOn));

    const mounting = fs.mkdtempSync(path.join(files, 'mount-'));
    await (await page.waitForSelector('#game-upload')).uploadFile(assembled('mount', mounting));
    await page.waitForFunction(() => document.getElementById('note').textContent.includes('tarmaq.exe uploaded'));
    const ran = await playOnce(page, user, 'tarmaq/MOUNT.TXT');
    check('a MOUNT the game runs is refused: the game stays on its drive',
      ran >= 0 && await stored(page, 'tarmaq/MOUNT.TXT') === 'C', String(await stored(page, 'tarmaq/MOUNT.TXT')));
  });
}

// A game that never ends can be ended, by Ctrl+F9 or the page's button,
// keeping what it wrote; while it runs, the keys that end the page's
// programs are the game's, a reload asks first, and a link waits for the
// game's end unless the user ends it.
async function endingCases(origin, check) {
  await inFreshBrowser('web-game-end-', 'the game was ended', check, async ({browser, files, errors}) => {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(e.stack));
    const dialogs = [];
    page.on('dialog', (d) => {
      dialogs.push(d.type());
      d.dismiss();
    });
    const user = new User(page);
    await page.goto(`${origin}/index.html`);
    await user.screen();
    // No car: the game's drive has the folder tarmaq all the same.
    await (await page.waitForSelector('#game-upload')).uploadFile(assembled('loop', files));
    await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 1);
    const written = 'tarmaq/LOOP.TXT', text = 'written before the loop';
    const start = async () => {
      await user.click(...menuButton(0));
      return waitFor(() => gameRuns(page));
    };

    let runs = await start();
    for (const key of ['F9', 'Escape']) await user.press(key);
    await new Promise((r) => setTimeout(r, 500));
    check('F9 and Esc go to the game, which runs on; the page offers to end it', runs && await gameRuns(page) &&
      await page.$eval('#game-end', (p) => !p.hidden).catch(() => false));
    await page.reload({timeout: 3000}).catch(() => {});
    check('a reload while the game runs asks first, and stays when told no', dialogs.includes('beforeunload') &&
      await gameRuns(page), JSON.stringify(dialogs));
    await page.evaluate(async () => {
      const {encode} = await import(new URL('sharelink.js', document.querySelector('script[type=module]').src));
      location.hash = encode('linked', new Array(225).fill(4));
    });
    await new Promise((r) => setTimeout(r, 500));
    check('a link put in the address asks, and waits while the game runs', dialogs.includes('confirm') &&
      await gameRuns(page), JSON.stringify(dialogs));
    const reloaded = page.waitForNavigation({timeout: 10000}).then(() => true, () => false);
    await page.keyboard.down('Control');
    await page.keyboard.press('F9');
    await page.keyboard.up('Control');
    check('Ctrl+F9 ends the game, what it wrote kept, and the waiting link opens then',
      await reloaded && await stored(page, written) === text, String(await stored(page, written)));

    await page.goto(`${origin}/index.html`);
    await user.screen();
    await inPage(page, ({store}, f) => store.remove(f), written);
    runs = await start();
    await page.click('#end-game').catch(() => {});
    const back = await waitFor(async () => !await gameRuns(page) && launcherShown(await user.screen()));
    check('the page\'s button ends the game, what it wrote kept, and the menu is back', runs && back &&
      await stored(page, written) === text && await page.$eval('#game-end', (p) => p.hidden).catch(() => false));
    check('a file the game wrote in tarmaq\\, made for it, is listed with the cars',
      (await listed(page, 'list')).includes('LOOP.TXT'), JSON.stringify(await listed(page, 'list')));
  });
}

// A game's upload that would unpack beyond its bounds, or does not unpack
// as it says, is refused whole, saying why, before it fills the disk.
async function zipBoundCases(origin, check) {
  await inFreshBrowser('web-game-zips-', 'zips were refused', check, async ({browser, files, errors}) => {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(e.stack));
    await page.goto(`${origin}/index.html`);
    await new User(page).screen();
    const MiB = 1024 * 1024, zeros = (n) => Buffer.alloc(n * MiB);
    const cases = [
      ['a file beyond 64 MiB', {'BIG.DAT': zeros(65)}, {}, 'BIG.DAT is larger than 64 MiB'],
      ['files beyond 256 MiB together', Object.fromEntries([1, 2, 3, 4, 5].map((n) => [`PART${n}.DAT`, zeros(60)])),
        {}, 'more than the 256 MiB'],
      ['a file packed 1,000 times', {'ZEROS.DAT': zeros(4)}, {}, 'ZEROS.DAT unpacks to over 200 times its size'],
      ['a checksum that does not match', {'ONE.DAT': 'one', 'TWO.DAT': 'two'}, {crc: 1}, 'ONE.DAT is damaged'],
      ['a stated size smaller than it unpacks to', {'ONE.DAT': 'one'}, {size: 2}, 'more than its stated size'],
      ['packed bytes that do not unpack', {'ONE.DAT': 'one'}, {packed: Buffer.from([0xff, 0xff, 0xff])},
        'ONE.DAT is damaged: it does not unpack'],
    ];
    for (const [what, entries, damage, said] of cases) {
      const zip = path.join(files, 'game.zip');
      fs.writeFileSync(zip, zipOf(entries, damage));
      await page.$eval('#note', (p) => { p.textContent = ''; });
      await (await page.waitForSelector('#game-upload')).uploadFile(zip);
      const note = await page.waitForFunction(() => /uploaded|taken/.test(document.getElementById('note').textContent) &&
        document.getElementById('note').textContent, {timeout: 20000})
        .then((h) => h.jsonValue(), () => '');
      const kept = await inPage(page, async ({store}) => (await store.list()).map((f) => f.path));
      check(`a zip with ${what} is refused, saying why, nothing of it kept`,
        note.startsWith('Nothing was taken: ') && note.includes(said) && kept.length === 0, `${note} ${kept}`);
    }

    // Names DOS could not hold, or would take for others, each refused
    // with the reason, the rest kept.
    const odd = [
      ['tarmaq /z.car', 'begins or ends with a space'], [' tarmaq/w.car', 'begins or ends with a space'],
      ['a\x01b.dat', 'control character'], ['evil\u202etxt.exe', 'reorders'],
      ['x'.repeat(3000), 'longer than the 255 characters'], ['CON.DAT', 'device'], ['levels/nul', 'device'],
      ['why?.dat', 'cannot have'], ['dots./a.dat', 'ends with a dot'],
    ];
    fs.writeFileSync(path.join(files, 'game.zip'), zipOf(Object.fromEntries([...odd, ['ok.dat']].map(([name]) => [name, 'x']))));
    await page.$eval('#note', (p) => { p.textContent = ''; });
    await (await page.waitForSelector('#game-upload')).uploadFile(path.join(files, 'game.zip'));
    const note = await page.waitForFunction(() => /ok\.dat uploaded/.test(document.getElementById('note').textContent) &&
      document.getElementById('note').textContent, {timeout: 10000}).then((h) => h.jsonValue(), () => '');
    const kept = await inPage(page, async ({store}) => (await store.list()).map((f) => f.path));
    const unsaid = odd.filter(([, why]) => !note.includes(why)).map(([name]) => name.slice(0, 20));
    check('names DOS could not hold are refused, each with the reason, the rest kept; none shown raw',
      JSON.stringify(kept) === '["ok.dat"]' && !unsaid.length && note.split(' not taken: ').length === odd.length + 1 &&
      !/[\x01\u202e]/.test(note), JSON.stringify({kept, unsaid, note: note.slice(0, 300)}));
  });
}

// A name is one in any case, as on DOS: an upload of GAME.EXE in another
// case asks, and replaces it when told yes, or keeps both when told no
// under a name free in any case.
async function oneNameCases(origin, check) {
  await inFreshBrowser('web-game-case-', 'names in any case were uploaded', check, async ({browser, files, errors}) => {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(e.stack));
    const dialogs = [];
    page.answers = [];
    page.on('dialog', (d) => {
      dialogs.push(d.message());
      return page.answers.shift() ? d.accept() : d.dismiss();
    });
    await page.goto(`${origin}/index.html`);
    await new User(page).screen();
    const upload = async (name, text) => {
      const folder = fs.mkdtempSync(path.join(files, 'up-'));
      fs.writeFileSync(path.join(folder, name), text);
      await page.$eval('#note', (p) => { p.textContent = ''; });
      await (await page.waitForSelector('#game-upload')).uploadFile(path.join(folder, name));
      await page.waitForFunction(() => /uploaded/.test(document.getElementById('note').textContent));
    };
    await upload('GAME.EXE', 'first');
    await upload('Game-2.exe', 'taken');
    page.answers = [true];
    await upload('game.exe', 'second');
    await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 2);
    const replaced = await listed(page, 'game-list');
    check('an upload of a name in another case asks, and told yes replaces it',
      /GAME\.EXE exists/.test(dialogs[0]) && JSON.stringify(replaced.sort()) === '["Game-2.exe","game.exe"]' &&
      await stored(page, 'game.exe') === 'second', JSON.stringify({dialogs, replaced}));
    page.answers = [false];
    await upload('Game.Exe', 'third');
    await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 3);
    const both = await listed(page, 'game-list');
    check('told no, it keeps both under a name no file has in any case',
      /game\.exe exists/.test(dialogs[1]) && both.includes('Game-3.Exe') && await stored(page, 'Game-3.Exe') === 'third',
      JSON.stringify({dialogs, both}));
  });
}

// A script of the game's the page cannot load, gone from its server or cut
// short, says to reload the page, and the menu goes on answering.
async function missingScriptCases(origin, check) {
  const files = fs.mkdtempSync(path.join(os.tmpdir(), 'web-game-scripts-'));
  const errors = [];
  try {
    for (const [what, ending, answer] of [
      ['the page\'s DOSBox module gone from the server', '/dosbox.js', {status: 404, body: ''}],
      ['the emulator\'s script cut short', '/emulators/emulators.js',
        {status: 200, contentType: 'text/javascript', body: 'var emulators = (function () { return'}],
    ]) {
      // A browser of its own, whose service worker never kept the script.
      const browser = await launch();
      try {
        const page = await browser.newPage();
        page.on('pageerror', (e) => { if (!/Unexpected end of input/.test(e.message)) errors.push(e.stack); });
        await page.setRequestInterception(true);
        page.on('request', (r) => (r.url().endsWith(ending) ? r.respond(answer) : r.continue()));
        const user = new User(page);
        await page.goto(`${origin}/index.html`);
        await user.screen();
        await (await page.waitForSelector('#game-upload')).uploadFile(assembled('game', files));
        await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 1);
        await user.click(...menuButton(0));
        const note = await page.waitForFunction(() => /reload the page/.test(document.getElementById('note').textContent) &&
          document.getElementById('note').textContent, {timeout: 10000}).then((h) => h.jsonValue(), () => '');
        const menu = launcherShown(await user.screen());
        await user.click(...menuButton(1));
        const editor = !launcherShown(await user.screen());
        check(`${what}: "Tarmaq" says to reload the page, and the menu still starts the editor`,
          note !== '' && menu && editor, JSON.stringify({note, menu, editor}));
      } finally {
        await browser.close();
      }
    }

    // DOSBox's wasm, not fetched once: the next start fetches it again.
    const browser = await launch();
    try {
      const page = await browser.newPage();
      page.on('pageerror', (e) => errors.push(e.stack));
      await page.setRequestInterception(true);
      let refused = 0;
      page.on('request', (r) => (r.url().endsWith('/wdosbox.wasm') && !refused++ ? r.abort() : r.continue()));
      const user = new User(page);
      await page.goto(`${origin}/index.html`);
      await user.screen();
      fs.writeFileSync(path.join(files, 'car00.car'), car);
      await (await page.waitForSelector('#upload')).uploadFile(path.join(files, 'car00.car'));
      await (await page.waitForSelector('#game-upload')).uploadFile(assembled('game', files));
      await page.waitForFunction(() => document.querySelectorAll('#game-list li').length === 1);
      await user.click(...menuButton(0));
      const note = await page.waitForFunction(() => /did not start/.test(document.getElementById('note').textContent),
        {timeout: 10000}).then(() => true, () => false);
      const again = await playOnce(page, user);
      check('DOSBox not fetched once: "Tarmaq" says so, and the next start fetches it and runs the game',
        note && again >= 0 && refused === 2, JSON.stringify({note, again, refused}));
    } finally {
      await browser.close();
    }
  } finally {
    check('no page errors when the game\'s scripts were missing', errors.length === 0, errors.join('; '));
    fs.rmSync(files, {recursive: true, force: true});
  }
}

// A game's 2,000 files are kept all at once or not at all: the tab that
// ran it, closed as soon as another tab sees the first of them, kept every
// one; and every tab lists them.
async function manyFilesCases(origin, check) {
  await inFreshBrowser('web-game-many-', 'the game wrote its files', check, async ({browser, files, errors}) => {
    const [playing, watching] = [await browser.newPage(), await browser.newPage()];
    for (const page of [playing, watching]) {
      page.on('pageerror', (e) => errors.push(e.stack));
      await page.goto(`${origin}/index.html`);
    }
    await playing.bringToFront();
    const user = new User(playing);
    await user.screen();
    await (await playing.waitForSelector('#game-upload')).uploadFile(assembled('many', files));
    await playing.waitForFunction(() => document.querySelectorAll('#game-list li').length === 1);
    const count = () => inPage(watching, async ({store}) => (await store.list('MANY/')).length);
    await user.click(...menuButton(0));
    const seen = await waitFor(async () => await count() > 0, 60000);
    await playing.close();
    await new Promise((r) => setTimeout(r, 2000));
    const kept = await count();
    check('a game\'s 2,000 files are kept whole, though its tab closed as they came', seen && kept === 2000,
      String(kept));
    const listed = await watching.waitForFunction(() => document.querySelectorAll('#game-list li').length === 2001,
      {timeout: 60000}).then(() => true, () => false);
    check('and another tab lists them all', listed,
      String(await watching.$$eval('#game-list li', (items) => items.length)));

    // A zip of 5,000 files: its progress shows as it unpacks, then all of
    // them are kept and listed.
    const entries = {};
    for (let i = 0; i < 5000; ++i) entries[`data/F${String(i).padStart(4, '0')}.DAT`] = `file ${i}`;
    fs.writeFileSync(path.join(files, 'many.zip'), zipOf(entries));
    await watching.bringToFront();
    await watching.evaluate(() => {
      window.progressSeen = [];
      new MutationObserver(() => {
        const bar = document.getElementById('progress');
        if (!bar.hidden) progressSeen.push(bar.value);
      }).observe(document.getElementById('progress'), {attributes: true});
    });
    await (await watching.waitForSelector('#game-upload')).uploadFile(path.join(files, 'many.zip'));
    const all = await watching.waitForFunction(() => document.querySelectorAll('#game-list li').length === 7001,
      {timeout: 120000, polling: 200}).then(() => true, () => false);
    const shown = await watching.evaluate(() => progressSeen);
    check('a zip of 5,000 files shows its progress, then all are kept and listed', all &&
      shown.some((v) => v > 0 && v < 5000) && await watching.$eval('#progress', (p) => p.hidden) &&
      await stored(watching, 'data/F4999.DAT') === 'file 4999',
      JSON.stringify({all, shown: shown.length}));
  });
}

module.exports = {gameCases, gameSafetyCases, endingCases, zipBoundCases, oneNameCases, missingScriptCases, manyFilesCases, assembled, playOnce, zipOf};
