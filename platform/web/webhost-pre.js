// Runs inside each program's module before its main. The current folder
// holds the page's files: the page's store (page/carstore.js, shared by
// every tab, handed in as Module.host.store) is read into it before main
// starts, and each change any tab makes to the store is read afresh into it.
// The program's saves reach the store through the C library
// (system/storedfiles.cpp), one file at a time. A page without a store keeps
// its files in memory only. The page's programs lie in /bin, on the PATH, so
// that a program looks them up as on a desktop.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  const home = '/home/web';
  FS.mkdirTree(home + '/tarmaq');
  FS.chdir(home);
  FS.mkdirTree('/bin');
  for (const name of Module.host.names()) FS.writeFile('/bin/' + name, '', {mode: 0o755});
  ENV.PATH = '/bin';
  const store = Module.host.store;
  if (!store) return;

  // Writes a finished file of tarmaq/ to the store. One the store never
  // keeps (outside tarmaq/, or named as a save's new file is) is refused
  // as a failed write is, the page told why: a reload would lose it.
  Module.keepInStore = (path, bytes) => {
    const full = PATH.normalize(path.startsWith('/') ? path : FS.cwd() + '/' + path);
    const name = full.startsWith(home + '/') ? full.slice(home.length + 1) : '';
    // Only tarmaq's files are listed, to be downloaded or removed.
    if (!name.startsWith('tarmaq/') || name.slice('tarmaq/'.length).includes('/'))
      return store.refuse(full, 'the page keeps only the files of its own folder, tarmaq');
    if (store.isNewFile(PATH.basename(full)))
      return store.refuse(full, 'names of this form are the page\'s own, for saves under way');
    return store.write(name, bytes);
  };

  // The programs' own files: the cars of tarmaq/, and the programs beside
  // it that the launcher may start. The rest of a game's files are the
  // emulator's alone, never read for these programs, however large.
  const needed = (name) => name.startsWith('tarmaq/') || /^[^/]*\.(exe|com)$/i.test(name);
  // The folder takes what the store holds now; one file at a time, in the
  // order the changes came, so that the last change read is the last one.
  const take = async (name) => {
    if (!needed(name)) return;
    const bytes = await store.read(name);
    const path = home + '/' + name;
    if (bytes) {
      FS.mkdirTree(PATH.dirname(path));
      FS.writeFile(path, bytes);
    } else if (FS.analyzePath(path).exists) {
      FS.unlink(path);
    }
  };
  // Every file the folder or the store has, for when any may have changed.
  // A store known to hold nothing has nothing to read: a first visit
  // starts at once, not once the browser has made the store's database.
  const takeAll = async () => {
    if (await store.knownEmpty()) return;
    const names = new Set((await store.list()).map((f) => f.path).filter(needed));
    const walk = (folder) => {
      for (const entry of FS.readdir(home + folder)) {
        if (entry === '.' || entry === '..' || store.isNewFile(entry)) continue;
        const mode = FS.stat(home + folder + entry).mode;
        if (FS.isDir(mode)) walk(folder + entry + '/');
        else if (FS.isFile(mode)) names.add((folder + entry).slice(1));
      }
    };
    walk('/');
    await Promise.all([...names].map(take));
  };
  let taking = Promise.resolve();
  const queue = (work, what) => {
    taking = taking.then(work).catch((e) => console.warn(`${what} not read: ${e.message}`));
    return taking;
  };
  Module.stopListening = store.onChange(({paths}) => (paths === null ? queue(takeAll, 'the stored files')
    : paths.forEach((path) => queue(() => take(path), path))));
  addRunDependency('files');
  queue(takeAll, 'the stored files').finally(() => removeRunDependency('files'));
});

// Runs main and answers its exit status. With Asyncify a main that sleeps
// returns early, its status lost, unless it is called as an async ccall.
Module.startMain = function (args) {
  const words = [Module.thisProgram].concat(args);
  const argv = _malloc(4 * (words.length + 1));
  words.forEach((word, i) => {
    const size = lengthBytesUTF8(word) + 1, text = _malloc(size);
    stringToUTF8(word, text, size);
    HEAP32[(argv >> 2) + i] = text;
  });
  HEAP32[(argv >> 2) + words.length] = 0;
  return ccall('main', 'number', ['number', 'number'], [words.length, argv], {async: true});
};
