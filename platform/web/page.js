// The page around the program: starts the page's program, lists the files
// in tarmaq/ for download, takes car files in by upload, and says so when
// the program has ended.
'use strict';

(() => {
  const canvas = document.getElementById('screen');
  const panel = document.getElementById('files');
  const list = document.getElementById('list');
  const upload = document.getElementById('upload');
  const note = document.getElementById('note');
  const host = new WebHost(canvas, {hubdeck: 'createHubdeck', pixwork: 'createPixwork'});
  window.host = host;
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
      list.appendChild(document.createElement('li')).appendChild(a);
    }
    host.fit(panel.offsetHeight);
  }
  host.onFiles = (module) => { if (module === host.front()) showFiles(module); };
  // A note of the program's, for as long as the window's title shows one.
  let noteTimer = null;
  host.onNote = (text) => {
    note.textContent = text;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { if (note.textContent === text) note.textContent = ''; }, 2000);
  };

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

  const program = document.body.dataset.program;
  const title = program[0].toUpperCase() + program.slice(1);
  const end = (text) => {
    canvas.hidden = true;
    upload.disabled = true;
    note.textContent = text;
  };
  host.fit(panel.offsetHeight);
  canvas.focus();
  window.ended = host.run(program).then((status) => {
    end(`${title} has ended. Reload the page to start it again.`);
    return status;
  }, (error) => {
    end(`${title} stopped: ${error}. Reload the page to start it again.`);
    throw error;
  });
})();
