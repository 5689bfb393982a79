// The files under the picture: the cars of tarmaq/ and the game's own files
// beside it, each a download link with a button that removes it after
// asking, a car with a share link too; uploads into each; and the line that
// says how much of the browser's storage they use and whether the browser
// keeps them for good. All as the page's store holds them now: every tab's
// change shows at once.
import {CarStore} from './carstore.js';
import {keepEmulator, shareUrl} from './app.js';
import {dosDevice, nameOf} from './sharelink.js';

export const folder = 'tarmaq/';
// No car file is larger: a link is offered only for files up to this size.
const largestCar = 64 * 1024;
// An upload of more files than this shows its progress.
const manyFiles = 100;

// Where each list's files are: a car lands in tarmaq/ under its own base
// name; the game's files, one by one or a .zip whole, in the current folder
// beside it, never in it.
export const places = {
  cars: {prefix: folder, list: 'list', others: 'others', upload: 'upload', cars: true},
  game: {prefix: '', list: 'game-list', upload: 'game-upload', cars: false},
};

// Control characters, and those of Unicode that hide a name or reorder it
// as it is shown.
const hiding = /[\0-\x1f\x7f-\x9f\u200b-\u200f\u202a-\u202e\u2060-\u2064\u2066-\u2069\ufeff]/g;
// Why DOS could not hold a file of this name, or would take it for another
// (the game runs on DOS; a car is opened by its name there): null when it
// could.
function dosNameProblem(name) {
  if (name === '' || name === '.' || name === '..') return 'not a file name';
  if (name.search(hiding) >= 0) return 'it holds a control character, or one that hides or reorders it as shown';
  if (/^\s|\s$|\.$/.test(name)) return 'it begins or ends with a space, or ends with a dot, which DOS drops';
  if (/["*:<>?|\\]/.test(name)) return 'it holds a character DOS names cannot have';
  if (dosDevice.test(name)) return 'DOS takes it for a device';
  return null;
}
// A name as a note shows it: those characters written out, and cut short.
const shown = (name) => {
  const text = name.replace(hiding, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);
  return text.length > 60 ? `${text.slice(0, 60)}...` : text;
};
// The longest path DOS holds.
const longestPath = 255;
// Why an upload of this path cannot be taken, or null: each of its names
// one DOS holds; a car a plain file name, a game's path in the folder,
// neither in tarmaq nor in the emulator's settings (in any case, as DOS
// sees names).
function refusal(store, path, cars) {
  const names = path.split('/');
  if (cars && names.length > 1) return 'not a plain file name';
  if (path.length > longestPath) return `longer than the ${longestPath} characters of a path DOS holds`;
  for (const name of names) {
    const why = store.isNewFile(name) ? 'names of this form are the page\'s own, for saves under way'
      : dosNameProblem(name);
    if (why) return why;
  }
  if (!cars && ['tarmaq', '.jsdos'].includes(names[0].toLowerCase())) return 'not a name in this folder';
  return null;
}
// Whether the bytes begin as a car file does: "CCar" after white space.
function readsAsCar(bytes) {
  const text = new TextDecoder('latin1').decode(bytes.subarray(0, 64));
  return /^\s*CCar(\s|$)/.test(text);
}
// The names of the files in tarmaq/ (or below another prefix) now.
export async function namesIn(store, prefix = folder) {
  return new Set((await store.list(prefix)).map((f) => f.path.slice(prefix.length)));
}
// "name-2.ext", "name-3.ext" ...: the first that no file has in any case,
// as DOS names them; of a path, the last name's.
export function freeName(name, taken) {
  const last = name.lastIndexOf('/') + 1, dot = name.lastIndexOf('.') > last ? name.lastIndexOf('.') : name.length;
  const folded = new Set([...taken].map((t) => t.toLowerCase()));
  for (let n = 2; ; ++n) {
    const candidate = `${name.slice(0, dot)}-${n}${name.slice(dot)}`;
    if (!folded.has(candidate.toLowerCase())) return candidate;
  }
}
const size = (n) => (n < 1e6 ? `${Math.ceil(n / 1e3)} kB` : n < 1e9 ? `${(n / 1e6).toFixed(1)} MB`
  : `${(n / 1e9).toFixed(1)} GB`);

// The cells of a car file's bytes as the editor reads them: the numbers after
// "CCar", -1 where a file gives none; null for bytes that are no car.
function cellsOf(bytes) {
  const words = new TextDecoder('latin1').decode(bytes).trim().split(/\s+/);
  if (words[0] !== 'CCar') return null;
  return Array.from({length: 225}, (_, k) => {
    const value = Number(words[k + 1]);
    return Number.isInteger(value) ? value : -1;
  });
}

export class FileList {
  // say(...lines) tells the user; fit() lays the page out again once the
  // panel under the picture changed its height; colours, once the program
  // has them, are the picture's (0xRRGGBB by colour number), which the cars'
  // pictures are drawn in.
  constructor(store, say, fit, place = places.cars, colours = Promise.resolve([])) {
    this.store = store;
    this.say = say;
    this.fit = fit;
    this.place = place;
    this.colours = colours;
    this.list = document.getElementById(place.list);
    this.others = place.others ? document.getElementById(place.others) : null;
    this.storage = document.getElementById('storage');
    this.asked = 0;  // the lists asked for so far
    // Its upload field comes once the program's picture is there (page.js),
    // and is heard wherever it is.
    document.addEventListener('change', async (e) => {
      const upload = e.target;
      if (upload.id !== place.upload) return;
      const chosen = [...upload.files];
      upload.value = '';
      await this.upload(chosen);
      document.getElementById('screen').focus();
    });
    // Each car's cells, read once for its picture and again only when the
    // file changed.
    this.cells = new Map();
    store.onChange(({paths}) => {
      if (paths) paths.forEach((path) => this.cells.delete(path));
      else this.cells.clear();
      this.show();
    });
    if (place.cars) store.onFailure(({path, message}) => say(`${path} was not kept: ${message}.`));
  }

  show() {
    this.showFiles();
    if (this.place.cars) this.showStorage();
  }

  // The list as the store holds it now; of lists asked for at once, only
  // the last one asked is shown.
  async showFiles() {
    const mine = ++this.asked;
    let files;
    try {
      files = await this.store.list(this.place.prefix);
    } catch (e) {
      if (mine === this.asked) this.say(`No files can be kept: ${CarStore.describe(e)}.`);
      return;
    }
    if (mine !== this.asked) return;
    for (const list of [this.list, this.others].filter(Boolean)) {
      list.querySelectorAll('a').forEach((a) => URL.revokeObjectURL(a.href));
      list.textContent = '';
    }
    for (const {path, size} of files) {
      const name = path.slice(this.place.prefix.length);
      // Cars below tarmaq, or the cars beside the game's files.
      if (this.place.cars ? name.includes('/') : path.startsWith(folder)) continue;
      // A car is a row with its picture and a link that carries it; any
      // other file of tarmaq (a game's RESULT.TXT) is listed apart.
      const car = this.place.cars && /\.car$/i.test(name);
      const list = this.place.cars && !car ? this.others : this.list;
      const item = list.appendChild(document.createElement('li'));
      if (car) this.addPicture(item, path);
      const a = item.appendChild(document.createElement('a'));
      a.href = '#';
      a.download = name.slice(name.lastIndexOf('/') + 1);
      a.dataset.path = path;
      a.textContent = name;
      a.setAttribute('aria-label', `Download ${name}`);
      a.addEventListener('click', (event) => this.download(event));
      if (car && nameOf(name) && size <= largestCar) this.addShareLink(item, name);
      const button = item.appendChild(document.createElement('button'));
      button.textContent = 'remove';
      button.setAttribute('aria-label', `Remove ${name}`);
      button.title = `Remove ${name}`;
      button.dataset.name = name;
      button.addEventListener('click', () => this.remove(name));
    }
    // A game in the store is played: the emulator is kept for offline use.
    if (!this.place.cars && this.list.children.length > 0) keepEmulator();
    this.fit();
  }

  // The car's picture, a pixel a cell, drawn from its cells once the file
  // is read and the program has its colours.
  addPicture(item, path) {
    const picture = item.appendChild(document.createElement('canvas'));
    picture.width = picture.height = 15;
    picture.className = 'car';
    picture.setAttribute('aria-hidden', 'true');
    if (!this.cells.has(path))
      this.cells.set(path, this.store.read(path).then((bytes) => (bytes && bytes.length <= largestCar ? cellsOf(bytes) : null)));
    Promise.all([this.cells.get(path), this.colours]).then(([cells, colours]) => {
      if (!cells) return;
      const image = new ImageData(15, 15);
      cells.forEach((cell, k) => {
        if (cell < 0 || cell >= colours.length) return;
        image.data.set([colours[cell] >> 16, (colours[cell] >> 8) & 255, colours[cell] & 255, 255], k * 4);
      });
      picture.getContext('2d').putImageData(image, 0, 0);
    }, () => this.cells.delete(path));
  }

  // A file's share link is made only when it is asked for (pointed at,
  // focused or followed).
  addShareLink(item, name) {
    const share = item.appendChild(document.createElement('a'));
    share.className = 'share';
    share.href = '#';
    share.textContent = 'share';
    share.title = `A link that carries ${name}`;
    share.setAttribute('aria-label', `Share ${name}`);
    let made = null;
    const make = () => {
      made = made || this.store.read(folder + name).then((bytes) => {
        const url = bytes && shareUrl(name, bytes);
        if (url) share.href = url;
        return url;
      }, () => null);
      return made;
    };
    share.addEventListener('pointerenter', make);
    share.addEventListener('focus', make);
    share.addEventListener('click', async (event) => {
      if (share.href.includes('#car')) return;  // made: followed as any link is
      event.preventDefault();
      if (await make()) share.click();
      else this.say(`${name} is not a car that a link can carry.`);
    });
  }

  async showStorage() {
    const {persisted, usage, quota} = await this.store.storage();
    const used = usage === null ? 'usage unknown' : `${size(usage)} of ${size(quota)} used`;
    const kept = persisted === true ? 'kept until you remove them'
      : persisted === false ? 'the browser may clear them when its disk runs short'
        : 'whether the browser keeps them for good is unknown';
    this.storage.textContent = `Files stored in this browser: ${used}; ${kept}.`;
    this.fit();
  }

  // A download reads the file afresh from the store: a link made with the
  // bytes read for the list would hold an old copy once another tab changed
  // it.
  async download(event) {
    const a = event.currentTarget;
    if (a.dataset.ready) {
      delete a.dataset.ready;
      return;  // the click the page made itself, with the bytes
    }
    event.preventDefault();
    const bytes = await this.store.read(a.dataset.path).catch((e) => this.say(e.message));
    if (!bytes) {
      this.say(`${a.download} is no longer stored.`);
      return;
    }
    URL.revokeObjectURL(a.href);
    a.href = URL.createObjectURL(new Blob([bytes]));
    a.dataset.ready = '1';
    a.click();
  }

  async remove(name) {
    const path = this.place.prefix + name;
    if (!confirm(`Remove ${path}? It cannot be brought back.`)) return;
    await this.store.remove(path).then(() => this.say(`${name} removed.`), () => {});
  }

  // The files an upload brings, {name, size, read()}: each one chosen, read
  // when it is kept, a game's .zip as the files in it. A game's upload that
  // would take it beyond its bounds (zip.js) is refused whole, saying why.
  async chosenFiles(chosen) {
    // The zip reader, like the emulator, only when there is a use for it.
    const zip = this.place.cars ? null : await import('./zip.js');
    const files = [];
    for (const file of chosen) {
      if (zip && /\.zip$/i.test(file.name)) {
        if (file.size > zip.largestGame)
          throw new Error(`${file.name} is larger than all of a game's files may be ` +
            `(${zip.largestGame / zip.MiB} MiB)`);
        const unpacking = (done, total) => total > manyFiles &&
          this.showProgress(`Unpacking ${file.name}: ${done} of ${total} files…`, done, total);
        for (const {name, bytes} of await zip.zipEntries(new Uint8Array(await file.arrayBuffer()), unpacking))
          files.push({name, size: bytes.length, read: async () => bytes});
      } else {
        files.push({name: file.name, size: file.size, read: async () => new Uint8Array(await file.arrayBuffer())});
      }
    }
    if (zip) {
      const why = files.map((f) => zip.fileTooLarge(f.name, f.size)).find(Boolean) ||
        zip.tooLarge(await this.gameSizesWith(files));
      if (why) throw new Error(why);
    }
    return files;
  }

  // The sizes of the game's files once these are uploaded, each name once.
  async gameSizesWith(files) {
    const names = new Set(files.map((f) => f.name));
    const kept = (await this.store.list()).filter((f) => !f.path.startsWith(folder) && !names.has(f.path));
    return [...kept, ...files].map((f) => f.size);
  }

  // An upload's files go into the store in one transaction, all or none,
  // each under its own name, replacing a file of that name only when the
  // user says so, else under a free name. The write itself checks that each
  // name is as the user was asked of it: a name another tab took meanwhile
  // is asked again, or another free name is picked.
  async upload(chosen) {
    const said = [];
    let files;
    try {
      files = await this.chosenFiles(chosen);
    } catch (e) {
      this.showProgress(null);
      return this.say(`Nothing was taken: ${e.message}.`);
    }
    const taking = files.filter((file) => {
      const why = refusal(this.store, file.name, this.place.cars);
      if (why) said.push(`${shown(file.name)} not taken: ${why}.`);
      return !why;
    });
    if (taking.length > manyFiles) this.showProgress(`Keeping ${taking.length} files…`);
    try {
      for (const {file, name, bytes} of await this.keep(taking)) {
        said.push(name === file.name ? `${name} uploaded.` : `${file.name} uploaded as ${name}.`);
        if (this.place.cars && !readsAsCar(bytes)) said.push(`${name} does not read as a car file.`);
      }
    } catch (e) {
      said.push(...taking.map((file) => `${file.name} was not kept: ${e.message}.`));
    }
    this.showProgress(null);
    this.say(...said);
  }

  // A long upload's progress under the lists, with words: done of total,
  // or without them that it goes on; text null once it is over.
  showProgress(text, done = null, total = null) {
    const bar = document.getElementById('progress');
    bar.hidden = text === null;
    if (done === null) {
      bar.removeAttribute('value');
    } else {
      bar.max = total;
      bar.value = done;
    }
    if (text !== null) this.say(text);
    this.fit();
  }

  // [{file, name, bytes}] of the files kept, each under its name. As on
  // DOS, a name is one in any case: the file it replaces may have it in
  // another, and goes.
  async keep(files) {
    const prefix = this.place.prefix;
    let waiting = files.map((file) => ({file, name: file.name, bytes: null}));
    const kept = [];
    while (waiting.length) {
      const taken = await namesIn(this.store, prefix);
      const inAnyCase = new Map([...taken].map((name) => [name.toLowerCase(), name]));
      const changes = [];
      for (const upload of waiting) {
        const {file} = upload;
        const there = inAnyCase.get(upload.name.toLowerCase());
        const replace = there !== undefined && upload.name === file.name &&
          confirm(`${prefix}${there} exists. Replace it? (Cancel keeps both.)`);
        if (there !== undefined && !replace) upload.name = freeName(file.name, taken);
        taken.add(upload.name);
        inAnyCase.set(upload.name.toLowerCase(), upload.name);
        upload.bytes ||= await file.read();
        const path = prefix + upload.name;
        const was = replace && there === upload.name ? await this.store.read(path) : null;
        changes.push({path, bytes: upload.bytes, was, upload});
        if (replace && there !== upload.name) changes.push({path: prefix + there, bytes: null,
          was: await this.store.read(prefix + there)});
      }
      const changed = new Set((await this.store.commit(changes, () => null)).map((r) => r.path));
      const writes = changes.filter((c) => c.upload);
      kept.push(...writes.filter((c) => !changed.has(c.path)).map((c) => c.upload));
      waiting = writes.filter((c) => changed.has(c.path)).map((c) => c.upload);
    }
    return kept;
  }
}
