// The page host's shift flags, read by the window tests' probe running in a
// page of its own: the same keys as the window's table, with the locks as
// the browser tells them in each key's event.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {served, buildFolder} = require('./browser');

// Its start a file of its own: the server's policy runs no inline script.
const page = `<!doctype html><meta charset="utf-8">
<div id="frame"><canvas id="screen" width="640" height="480" tabindex="0"></canvas></div>
<script type="module" src="start.js"></script>`;
const start = `import {WebHost} from './webhost.js';
window.host = new WebHost(document.getElementById('screen'), {probe: 'probe.js'});
host.canvas.focus();
host.run('probe');`;

// key, code, what the event says is held, the locks it tells; the flags
// while the key is down and after it went up.
const steps = [
  ['Shift', 'ShiftRight', {shiftKey: true}, {}, 0x01, 0x00],
  ['Shift', 'ShiftLeft', {shiftKey: true}, {}, 0x02, 0x00],
  ['Control', 'ControlLeft', {ctrlKey: true}, {}, 0x04, 0x00],
  ['Alt', 'AltLeft', {altKey: true}, {}, 0x08, 0x00],
  ['NumLock', 'NumLock', {}, {modifierNumLock: true}, 0x20, 0x20],
  ['NumLock', 'NumLock', {}, {}, 0x00, 0x00],
  ['CapsLock', 'CapsLock', {}, {modifierCapsLock: true}, 0x40, 0x40],
  ['CapsLock', 'CapsLock', {}, {}, 0x00, 0x00],
  ['Insert', 'Insert', {}, {}, 0x80, 0x80],
  ['Insert', 'Insert', {}, {}, 0x00, 0x00],
  ['ScrollLock', 'ScrollLock', {}, {modifierScrollLock: true}, 0x10, 0x10],
  ['ScrollLock', 'ScrollLock', {}, {}, 0x00, 0x00],
];

async function shiftFlags(browser, webFolder, check) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'web-probe-'));
  const built = path.resolve(webFolder, '..', 'emscripten', 'tests', 'web');
  for (const file of ['probe.js', 'probe.wasm']) fs.copyFileSync(path.join(built, file), path.join(folder, file));
  fs.copyFileSync(path.join(buildFolder(webFolder), 'webhost.js'), path.join(folder, 'webhost.js'));
  fs.writeFileSync(path.join(folder, 'index.html'), page);
  fs.writeFileSync(path.join(folder, 'start.js'), start);
  const site = await served(folder);
  const tab = await browser.newPage();
  const flags = [];
  tab.on('console', (m) => {
    const said = /^probe: shift (0x[0-9A-F]{2})$/.exec(m.text());
    if (said) flags.push(Number(said[1]));
  });
  const last = async (expected) => {
    for (const start = Date.now(); Date.now() - start < 3000;) {
      if (flags[flags.length - 1] === expected) return true;
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    return false;
  };
  try {
    await tab.goto(`${site.origin}/index.html`);
    let ok = await last(0x00), seen = [];
    for (const [key, code, held, locks, down, up] of steps) {
      const send = (type, state) => tab.evaluate((type, init) =>
        host.canvas.dispatchEvent(new KeyboardEvent(type, {...init, bubbles: true, cancelable: true})),
      type, {key, code, ...state, ...locks});
      await send('keydown', held);
      const wasDown = await last(down);
      await send('keyup', {});
      const wasUp = await last(up);
      if (!wasDown || !wasUp) ok = false;
      seen.push(`${code} ${wasDown ? 'ok' : 'not ' + down.toString(16)}/${wasUp ? 'ok' : 'not ' + up.toString(16)}`);
    }
    check('the page gives the window\'s shift flags for Shift, Ctrl, Alt, the locks and Insert', ok,
      `${seen.join(', ')}; flags seen ${flags.map((f) => f.toString(16)).join(' ')}`);
  } finally {
    await tab.close();
    site.stop();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

module.exports = {shiftFlags};
