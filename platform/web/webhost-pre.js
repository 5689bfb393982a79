// Runs inside each program's module before its main. The current folder is
// persistent browser storage, loaded before main starts and written back
// shortly after the program changed something in it. The page's programs
// lie in /bin, on the PATH, so that a program looks them up as on a desktop.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  const home = '/home/web';
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  FS.chdir(home);
  FS.mkdirTree('/bin');
  for (const name of Module.host.names()) FS.writeFile('/bin/' + name, '', {mode: 0o755});
  ENV.PATH = '/bin';

  let timer = null, running = null;
  const storeFiles = () => {
    timer = null;
    running = new Promise((done) => FS.syncfs(false, (err) => {
      if (err) console.error('the files could not be stored: ' + err);
      running = null;
      done();
      Module.host.onFiles(Module);
    }));
  };
  addRunDependency('files');
  FS.syncfs(true, (err) => {
    if (err) console.error('the stored files could not be read: ' + err);
    if (!FS.analyzePath(home + '/tarmaq').exists) FS.mkdir(home + '/tarmaq');
    removeRunDependency('files');
  });

  // A change is noticed where the C library reaches the file system.
  const changed = () => { if (!timer) timer = setTimeout(storeFiles, 100); };
  const watch = (name, test) => {
    const inner = FS[name];
    FS[name] = function () {
      if (!test || test.apply(null, arguments)) changed();
      return inner.apply(FS, arguments);
    };
  };
  watch('close', (stream) => (stream.flags & 3) !== 0);  // open for writing
  ['rename', 'unlink', 'mkdir', 'rmdir', 'truncate', 'ftruncate'].forEach((name) => watch(name));

  // Awaited before the program is left or the page goes.
  Module.flushFiles = async () => {
    if (timer) {
      clearTimeout(timer);
      storeFiles();
    }
    while (running) await running;
  };
  // Takes in what another program of the page stored meanwhile.
  Module.reloadFiles = () => new Promise((done) => FS.syncfs(true, (err) => {
    if (err) console.error('the stored files could not be read: ' + err);
    done();
  }));
  Module.home = home;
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
