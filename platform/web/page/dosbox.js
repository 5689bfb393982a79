// The page's DOSBox: DOSBox built for the web, from the npm package
// "emulators" (GPL-2.0; its source is at https://github.com/js-dos/emulators),
// loaded the first time a DOS program starts and never before. It is the
// page's program "dosbox": the launcher finds a DOS program and hands this
// the command line a desktop's DOSBox gets (platform/dos/dosbox.cpp). Drive
// C: is the page's current folder in the store, and what the program wrote
// there is kept in the store when it ends, as a save is. Its picture goes
// to the page's canvas, keys and the pointer go to it meanwhile.
import {sameBytes} from './carstore.js';
import {folder, freeName} from './files.js';
import {screenHeight, screenWidth} from './webhost.js';

const settings = '.jsdos/';

// The key codes the emulator takes (GLFW's), by the browser's key position.
const keyCodes = {
  Space: 32, Quote: 39, Comma: 44, Minus: 45, Period: 46, Slash: 47, Semicolon: 59, Equal: 61,
  BracketLeft: 91, Backslash: 92, BracketRight: 93, Backquote: 96, IntlBackslash: 92,
  Escape: 256, Enter: 257, Tab: 258, Backspace: 259, Insert: 260, Delete: 261, ArrowRight: 262,
  ArrowLeft: 263, ArrowDown: 264, ArrowUp: 265, PageUp: 266, PageDown: 267, Home: 268, End: 269,
  CapsLock: 280, ScrollLock: 281, NumLock: 282, PrintScreen: 283, Pause: 284,
  NumpadDecimal: 330, NumpadDivide: 331, NumpadMultiply: 332, NumpadSubtract: 333, NumpadAdd: 334,
  NumpadEnter: 335, ShiftLeft: 340, ControlLeft: 341, AltLeft: 342, ShiftRight: 344, ControlRight: 345,
  AltRight: 346,
};
for (let i = 0; i < 26; ++i) keyCodes['Key' + String.fromCharCode(65 + i)] = 65 + i;
for (let i = 0; i < 10; ++i) {
  keyCodes['Digit' + i] = 48 + i;
  keyCodes['Numpad' + i] = 320 + i;
}
for (let i = 1; i <= 12; ++i) keyCodes['F' + i] = 289 + i;

// The DOS commands of a desktop DOSBox's command line that run the
// program: each "-c" but the mounts, which the emulator has no use for (its
// C: is the folder given it), the secure mode and the "exit", which the
// page puts where it needs them. The program is the last.
export function dosCommands(args) {
  const commands = [];
  for (let i = 0; i + 1 < args.length; ++i)
    if (args[i] === '-c') commands.push(args[++i]);
  return commands.filter((c) => !/^mount /i.test(c) && !/^config -securemode$/i.test(c) && c.toLowerCase() !== 'exit');
}

// DOSBox's autoexec: C: the folder, with tarmaq\ where the store has no
// car to make it, then no more mounts (secure mode: a program cannot run
// Z:\MOUNT.COM to reach beyond it), the program, and DOSBox's own end once
// the program has ended, which no program can fake.
export function autoexec(commands, makeFolder) {
  return ['mount c .', 'c:', ...(makeFolder ? ['md tarmaq'] : []), ...commands.slice(0, -1), 'config -securemode',
    ...commands.slice(-1), 'exit'];
}

// The store's path of a file of the emulator's: DOS names folders in any
// case, and makes them in capitals, but the cars are in tarmaq/.
const storePath = (path) => path.replace(/^tarmaq\//i, folder);

let loading = null;
// The emulator's loader, once for the page, from the folder of this build
// beside this module; its DOSBox comes from there when a program starts.
function emulatorsLoaded() {
  loading ||= new Promise((loaded, failed) => {
    const folder = new URL('emulators/', import.meta.url).href;
    const script = document.createElement('script');
    script.src = folder + 'emulators.js';
    const failing = () => {
      loading = null;
      failed(new Error('DOSBox for the page could not be loaded (its server may have a new version): ' +
        'reload the page'));
    };
    script.onerror = failing;
    script.onload = () => {
      const emulators = window.emulators;
      // A script cut short loads, and makes nothing.
      if (!emulators || typeof emulators.backend !== 'function') return failing();
      emulators.pathPrefix = folder;
      // DOSBox's end, when the program has ended or the page asked for it:
      // the emulator ends its worker as DOSBox quits, before the page could
      // read what the program wrote. So each worker's end is held, from
      // before DOSBox starts, until the page has read it: its transport's
      // quit resolves as DOSBox quits, its end() ends the worker.
      const backend = emulators.backend.bind(emulators);
      emulators.backend = (init, transport, options) => {
        const end = transport.exit;
        transport.end = () => end.call(transport);
        transport.quit = new Promise((quitted) => { transport.exit = quitted; });
        return backend(init, transport, options);
      };
      loaded(emulators);
    };
    document.head.appendChild(script);
  });
  return loading;
}

// Every file of a folder tree the emulator answers, by its path.
function filesOf(node, prefix = '') {
  const files = [];
  for (const child of node.nodes || []) {
    const path = prefix + child.name;
    if (child.nodes) files.push(...filesOf(child, path + '/'));
    else files.push(path);
  }
  return files;
}

export class PageDosbox {
  constructor(host) {
    this.host = host;
  }

  // Runs what the command line says and answers 0 once it ended and what
  // it wrote is kept; -1, with a note, when it could not start.
  async run(args) {
    const store = this.host.store;
    const commands = dosCommands(args);
    const given = new Map();
    let ci;
    try {
      const emulators = await emulatorsLoaded();
      for (const {path} of store ? await store.list() : []) {
        const bytes = await store.read(path);
        if (bytes && !path.startsWith(settings)) given.set(path, bytes);
      }
      const hasFolder = [...given.keys()].some((path) => path.startsWith(folder));
      const conf = ['[sdl]', 'autolock=false', '[autoexec]', ...autoexec(commands, !hasFolder)].join('\n') + '\n';
      // Copies, since the emulator takes what it is given away from the page
      // and the page compares the files with them at the end.
      ci = await emulators.dosboxWorker([{path: settings + 'dosbox.conf', contents: new TextEncoder().encode(conf)},
        ...[...given].map(([path, contents]) => ({path, contents: contents.slice()}))]);
    } catch (error) {
      // The emulator keeps for good (as window.compiled) a DOSBox it failed
      // to fetch, and would fail so at every start: the next start loads
      // it afresh.
      loading = null;
      delete window.emulators;
      delete window.compiled?.WDOSBOX;
      this.host.onNote(`${commands[commands.length - 1] || 'The program'} did not start: ${error.message}.`, true);
      return -1;
    }
    const stop = this.takeInput(ci);
    this.showFrames(ci);
    // The page can end it, as a desktop's DOSBox ends at Ctrl+F9: DOSBox
    // quits, and what the program wrote is kept as at its own end.
    let ended;
    this.host.onGame({end: () => ci.exit(), ended: new Promise((resolve) => { ended = resolve; })});
    try {
      await ci.transport.quit;
      await this.keep(ci, given);
    } finally {
      stop();
      ci.transport.end();
      this.host.onGame(null);
      ended();
    }
    return 0;
  }

  // The picture on the page's canvas, scaled to it as a monitor would.
  showFrames(ci) {
    const frame = document.createElement('canvas');
    const context = frame.getContext('2d');
    let image = null;
    ci.events().onFrameSize((width, height) => {
      frame.width = width;
      frame.height = height;
      image = context.createImageData(width, height);
    });
    ci.events().onFrame((rgb, rgba) => {
      if (!image) return;
      if (rgba) {
        image.data.set(rgba);
      } else if (rgb) {
        for (let from = 0, to = 0; from < rgb.length; from += 3, to += 4) {
          image.data[to] = rgb[from];
          image.data[to + 1] = rgb[from + 1];
          image.data[to + 2] = rgb[from + 2];
          image.data[to + 3] = 255;
        }
      }
      context.putImageData(image, 0, 0);
      this.host.context.imageSmoothingEnabled = false;
      this.host.context.drawImage(frame, 0, 0, screenWidth, screenHeight);
    });
  }

  // Keys and the pointer go to the program while it runs: the page's
  // pointer and key strip find it in front; but Ctrl+F9 ends it. A tab
  // closed meanwhile would lose what it wrote: the browser asks first.
  // Answers what ends that.
  takeInput(ci) {
    let buttons = 0;
    const front = {
      closeQuestion: 'The game is running: what it wrote is kept only once it has ended.',
      _web_pointer: (x, y, now) => {
        ci.sendMouseMotion(x / screenWidth, y / screenHeight);
        for (const [bit, button] of [[1, 0], [2, 1], [4, 2]])
          if ((now ^ buttons) & bit) ci.sendMouseButton(button, (now & bit) !== 0);
        buttons = now;
      },
      ccall: (name, type, types, [code]) => {
        if (name === 'web_strip_key' && keyCodes[code]) ci.simulateKeyPress(keyCodes[code]);
      },
    };
    const key = (e) => {
      if (e.code === 'F9' && e.ctrlKey) {
        e.preventDefault();
        if (e.type === 'keydown') ci.exit();
        return;
      }
      if (!Object.hasOwn(keyCodes, e.code)) return;
      e.preventDefault();
      ci.sendKeyEvent(keyCodes[e.code], e.type === 'keydown');
    };
    addEventListener('keydown', key);
    addEventListener('keyup', key);
    this.host.running.push(front);
    return () => {
      removeEventListener('keydown', key);
      removeEventListener('keyup', key);
      this.host.running.splice(this.host.running.indexOf(front), 1);
    };
  }

  // What the program made, changed or removed goes into the store in one
  // transaction, as a save would put it there; a file another tab changed
  // meanwhile is never written over: the program's copy is kept beside it,
  // under a free name.
  async keep(ci, given) {
    const store = this.host.store;
    if (!store) return;
    const files = filesOf(await ci.fsTree()).filter((path) => !path.startsWith(settings));
    const changes = [], left = new Set();
    for (const file of files) {
      const path = storePath(file), bytes = await ci.fsReadFile(file), was = given.get(path) ?? null;
      left.add(path);
      if (!sameBytes(was, bytes)) changes.push({path, bytes, was});
    }
    for (const [path, was] of given) if (!left.has(path)) changes.push({path, bytes: null, was});
    if (!changes.length) return;
    try {
      const renamed = await store.commit(changes, freeName);
      if (renamed.length) {
        this.host.onNote(renamed.map(({path, as}) =>
          `${path} was changed meanwhile: the game's copy is kept as ${as}.`).join(' '), true);
      }
    } catch (e) {
      this.host.onNote(`What the game wrote was not kept: ${e.message}.`, true);
    }
  }
}
