// The page around the program: starts the page's program, lists the files
// in tarmaq/ for download and by share link, takes car files in by upload,
// shows a car that a link or the system brought in the editor and offers
// to keep it, and says so when the program has ended.
'use strict';

(async () => {
  const canvas = document.getElementById('screen');
  const panel = document.getElementById('files');
  const list = document.getElementById('list');
  const upload = document.getElementById('upload');
  const note = document.getElementById('note');
  const host = new WebHost(canvas, {hubdeck: 'createHubdeck', pixwork: 'createPixwork'});
  window.host = host;
  const pointer = new PointerInput(host);
  new KeyStrip(host, pointer, document.getElementById('strip'), document.getElementById('typing'));
  let links = [];

  const folder = (module) => module.home + '/tarmaq';

  function showFiles(module) {
    links.forEach((url) => URL.revokeObjectURL(url));
    links = [];
    list.textContent = '';
    const FS = module.FS, dir = folder(module);
    const names = FS.analyzePath(dir).exists ? FS.readdir(dir) : [];
    // Hidden files are not the user's: a save in progress makes one.
    for (const name of names.filter((n) => !n.startsWith('.')).sort()) {
      const path = dir + '/' + name;
      let bytes;
      try {
        if (!FS.isFile(FS.stat(path).mode)) continue;
        bytes = FS.readFile(path);
      } catch {
        continue;  // one the program may not read either
      }
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([bytes]));
      a.download = name;
      a.textContent = name;
      links.push(a.href);
      const item = list.appendChild(document.createElement('li'));
      item.appendChild(a);
      const url = PageApp.shareUrl(name, bytes);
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
  host.onFiles = (module) => { if (module === host.front()) showFiles(module); };

  // An upload lands in tarmaq/ under its own base name, never elsewhere.
  function acceptable(name) {
    return name !== '' && name !== '.' && name !== '..' && !/[/\\\0]/.test(name);
  }
  upload.addEventListener('change', async () => {
    const module = host.front();
    if (!module) return;
    const refused = [];
    for (const file of upload.files) {
      if (!acceptable(file.name)) {
        refused.push(file.name);
        continue;
      }
      module.FS.writeFile(folder(module) + '/' + file.name, new Uint8Array(await file.arrayBuffer()));
    }
    upload.value = '';
    note.textContent = refused.length ? `Not taken, not a plain file name: ${refused.join(', ')}` : '';
    await module.flushFiles();
    showFiles(module);
    canvas.focus();
  });

  addEventListener('pagehide', () => host.running.forEach((module) => module.flushFiles()));

  // A brought car is kept in tarmaq/ under its name only when the user
  // says so, and replaces a file there only when asked a second time.
  const offer = document.getElementById('offer'), offerText = document.getElementById('offer-text');
  const keepButton = document.getElementById('keep'), leaveButton = document.getElementById('leave');
  function offerToKeep(car) {
    const file = `${car.name}.car`;
    const done = (text) => {
      offer.hidden = true;
      note.textContent = text;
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
      const module = host.front();
      if (!module) return done('The car could not be kept: no program runs.');
      const path = folder(module) + '/' + file;
      if (!replace && module.FS.analyzePath(path).exists)
        return ask(`tarmaq already has a ${file}. Replace it with this car?`, 'Replace', () => keep(true));
      module.FS.writeFile(path, PageApp.carBytes(car.cells));
      await module.flushFiles();
      showFiles(module);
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
    note.textContent = `${title(name)} ${text}. Reload the page to start it again.`;
  };
  host.fit(panel.offsetHeight);
  canvas.focus();
  await PageApp.register();
  const arrival = await PageApp.arrival();
  if (arrival && arrival.note) note.textContent = arrival.note;
  // A brought car is shown in the editor; the launcher's page goes on to
  // the launcher when the editor is left.
  const runs = [];
  if (arrival && arrival.cells) {
    runs.push(['pixwork', [PageApp.dosName(arrival.path)], {[arrival.path]: PageApp.carBytes(arrival.cells)}]);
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
