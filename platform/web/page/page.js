// The page around the program: starts the page's program, lists the files
// of tarmaq/ in the store for download, by share link and for removal,
// takes files in by upload, says what the store failed to keep and how much
// of it is used, shows a car that a link or the system brought in the
// editor and offers to keep it, and says so when the program has ended.
'use strict';

(async () => {
  const canvas = document.getElementById('screen');
  const panel = document.getElementById('files');
  const list = document.getElementById('list');
  const upload = document.getElementById('upload');
  const storage = document.getElementById('storage');
  const note = document.getElementById('note');
  const store = new CarStore();
  const host = new WebHost(canvas, {hubdeck: 'createHubdeck', pixwork: 'createPixwork'}, store);
  window.host = host;
  window.store = store;
  const folder = 'tarmaq/';
  const pointer = new PointerInput(host);
  new KeyStrip(host, pointer, document.getElementById('strip'), document.getElementById('typing'));

  const say = (...lines) => { note.textContent = lines.filter(Boolean).join(' '); };

  // A download reads the file afresh from the store: a link made with the
  // bytes read for the list would hold an old copy once another tab changed
  // it.
  async function download(event) {
    const a = event.currentTarget;
    if (a.dataset.ready) {
      delete a.dataset.ready;
      return;  // the click the page made itself, with the bytes
    }
    event.preventDefault();
    const bytes = await store.read(folder + a.download).catch((e) => say(e.message));
    if (!bytes) {
      say(`${a.download} is no longer stored.`);
      return;
    }
    URL.revokeObjectURL(a.href);
    a.href = URL.createObjectURL(new Blob([bytes]));
    a.dataset.ready = '1';
    a.click();
  }

  async function remove(name) {
    if (!confirm(`Remove ${folder}${name}? It cannot be brought back.`)) return;
    await store.remove(folder + name).then(() => say(`${name} removed.`), () => {});
  }

  // The list as the store holds it now; of lists asked for at once, only
  // the last one asked is shown.
  let asked = 0;
  async function showFiles() {
    const mine = ++asked;
    let files;
    try {
      files = await store.list(folder);
    } catch (e) {
      if (mine === asked) say(`No files can be kept: ${CarStore.describe(e)}.`);
      return;
    }
    if (mine !== asked) return;
    list.querySelectorAll('a').forEach((a) => URL.revokeObjectURL(a.href));
    list.textContent = '';
    for (const {path} of files) {
      const name = path.slice(folder.length);
      if (name.includes('/')) continue;  // in a folder below tarmaq
      const item = list.appendChild(document.createElement('li'));
      const a = item.appendChild(document.createElement('a'));
      a.href = '#';
      a.download = name;
      a.textContent = name;
      a.addEventListener('click', download);
      const button = item.appendChild(document.createElement('button'));
      button.textContent = 'remove';
      button.title = `Remove ${name}`;
      button.dataset.name = name;
      button.addEventListener('click', () => remove(name));
      const bytes = await store.read(path).catch(() => null);
      const url = bytes && PageApp.shareUrl(name, bytes);
      if (mine !== asked) return;
      if (url) {
        const share = item.appendChild(document.createElement('a'));
        share.className = 'share';
        share.href = url;
        share.textContent = 'link';
        share.title = `A link that carries ${name}`;
      }
    }
    host.fit(panel.offsetHeight);
  }

  const size = (n) => (n < 1e6 ? `${Math.ceil(n / 1e3)} kB` : n < 1e9 ? `${(n / 1e6).toFixed(1)} MB`
    : `${(n / 1e9).toFixed(1)} GB`);
  async function showStorage() {
    const {persisted, usage, quota} = await store.storage();
    const used = usage === null ? 'usage unknown' : `${size(usage)} of ${size(quota)} used`;
    const kept = persisted === true ? 'kept until you remove them'
      : persisted === false ? 'the browser may clear them when its disk runs short'
        : 'whether the browser keeps them for good is unknown';
    storage.textContent = `Files stored in this browser: ${used}; ${kept}.`;
    host.fit(panel.offsetHeight);
  }

  store.onChange(() => {
    showFiles();
    showStorage();
  });
  store.onFailure(({path, message}) => say(`${path} was not kept: ${message}.`));

  // A note of the program's, for as long as the window's title shows one.
  let noteTimer = null;
  host.onNote = (text) => {
    say(text);
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { if (note.textContent === text) say(''); }, 2000);
  };

  // An upload lands in tarmaq/ under its own base name, never elsewhere.
  function acceptable(name) {
    return name !== '' && name !== '.' && name !== '..' && !/[/\\\0]/.test(name) && !CarStore.isNewFile(name);
  }
  // Whether the bytes begin as a car file does: "CCar" after white space.
  function readsAsCar(bytes) {
    const text = new TextDecoder('latin1').decode(bytes.subarray(0, 64));
    return /^\s*CCar(\s|$)/.test(text);
  }
  // "name-2.ext", "name-3.ext" ...: the first that no file has.
  function freeName(name, taken) {
    const dot = name.lastIndexOf('.') > 0 ? name.lastIndexOf('.') : name.length;
    for (let n = 2; ; ++n) {
      const candidate = `${name.slice(0, dot)}-${n}${name.slice(dot)}`;
      if (!taken.has(candidate)) return candidate;
    }
  }

  upload.addEventListener('change', async () => {
    const chosen = [...upload.files];
    upload.value = '';
    const said = [];
    for (const file of chosen) {
      if (!acceptable(file.name)) {
        said.push(`${file.name} not taken: not a plain file name.`);
        continue;
      }
      let name = file.name;
      try {
        const taken = new Set((await store.list(folder)).map((f) => f.path.slice(folder.length)));
        if (taken.has(name) && !confirm(`${folder}${name} exists. Replace it? (Cancel keeps both.)`))
          name = freeName(name, taken);
        const bytes = new Uint8Array(await file.arrayBuffer());
        await store.write(folder + name, bytes);
        said.push(name === file.name ? `${name} uploaded.` : `${file.name} uploaded as ${name}.`);
        if (!readsAsCar(bytes)) said.push(`${name} does not read as a car file.`);
      } catch (e) {
        said.push(`${file.name} was not kept: ${e.message}.`);
      }
    }
    say(...said);
    canvas.focus();
  });

  // A brought car is kept in tarmaq/ under its name only when the user
  // says so, and replaces a file there only when asked a second time.
  const offer = document.getElementById('offer'), offerText = document.getElementById('offer-text');
  const keepButton = document.getElementById('keep'), leaveButton = document.getElementById('leave');
  function offerToKeep(car) {
    const file = `${car.name}.car`;
    const done = (text) => {
      offer.hidden = true;
      say(text);
      history.replaceState(null, '', location.href.replace(/#.*$/, ''));
      canvas.focus();
    };
    const ask = (text, keepLabel, onKeep) => {
      offerText.textContent = text;
      keepButton.textContent = keepLabel;
      keepButton.onclick = onKeep;
      offer.hidden = false;
      host.fit(panel.offsetHeight);
    };
    const keep = async (replace) => {
      const path = folder + file;
      try {
        if (!replace && await store.read(path) !== null)
          return ask(`tarmaq already has a ${file}. Replace it with this car?`, 'Replace', () => keep(true));
        await store.write(path, PageApp.carBytes(car.cells));
      } catch (e) {
        return done(`${file} was not kept: ${CarStore.describe(e)}.`);
      }
      done(`Kept as tarmaq\\${file}.`);
    };
    leaveButton.onclick = () => done(`${file} was not kept.`);
    ask(`Keep this car in tarmaq as ${file}?`, 'Keep', () => keep(false));
  }

  const program = document.body.dataset.program;
  const title = (name) => name[0].toUpperCase() + name.slice(1);
  const end = (name, text) => {
    canvas.hidden = true;
    upload.disabled = true;
    offer.hidden = true;
    say(`${title(name)} ${text}. Reload the page to start it again.`);
  };
  showFiles();
  showStorage();
  host.fit(panel.offsetHeight);
  canvas.focus();
  await PageApp.register();
  const arrival = await PageApp.arrival();
  if (arrival && arrival.note) say(arrival.note);
  // A brought car is shown in the editor; the launcher's page goes on to
  // the launcher when the editor is left.
  const runs = [];
  if (arrival && arrival.cells) {
    const file = `${arrival.name}.car`;
    const taken = await store.read(folder + file).then((bytes) => bytes !== null, () => false);
    const place = PageApp.placeFor(file, taken);
    runs.push(['pixwork', [place], {[place]: PageApp.carBytes(arrival.cells)}]);
    offerToKeep(arrival);
  }
  if (!runs.length || program !== 'pixwork') runs.push([program, [], {}]);
  window.ended = (async () => {
    let status;
    for (const [name, args, files] of runs) {
      try {
        status = await host.run(name, args, files);
      } catch (error) {
        end(name, `stopped: ${error}`);
        throw error;
      }
      offer.hidden = true;
    }
    end(runs[runs.length - 1][0], 'has ended');
    return status;
  })();
})();
