// The page half of the web host, shared by every program of the page: it
// draws what the running program changed on the next animation frame, wakes
// it on input, and starts programs, each a module of its own made fresh for
// every run, as a process would be. Their current folder is the page's
// store (carstore.js), where the page has one.

export const screenWidth = 640, screenHeight = 480;

export class WebHost {
  // programs: the page's programs, each name to its module's file;
  // store: the CarStore the programs' files are kept in, or null; pageMade:
  // programs made of the page's own scripts, name to a function(host, args)
  // that runs one and answers its status.
  constructor(canvas, programs, store = null, pageMade = {}) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.programs = programs;
    this.loads = new Map();      // name to the program's script and compiled wasm, once asked
    this.ready = new Map();      // name to the instance made for the program's next run
    this.pageMade = pageMade;
    this.store = store;
    this.running = [];          // the modules running, the one in front last
    this.pending = null;        // {module, rgba, rects} waiting for a frame
    this.waking = null;         // ends the running program's wait
    this.palette = [];          // 0xRRGGBB by colour number, to read the canvas back by
    this.shots = 0;
    this.onNote = () => {};     // told a note for the user
    this.onTextField = () => {};  // told when a text field takes or gives up the focus
    this.onGame = () => {};     // told {end(), ended} as a DOS program starts, null once it has ended
    this.locks = 0;             // 1 Caps Lock, 2 Num Lock, 4 Scroll Lock
    this.pageTitle = document.title;  // the tab's name while no program gives one
    // Resolves once a program's picture is first on the canvas.
    this.pictured = new Promise((resolve) => { this.firstPicture = resolve; });
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = () => this.yielded();
    // The program draws its own pointer and has a use for the right button.
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('pointerdown', () => canvas.focus({preventScroll: true}));
    // A program that would lose work has the browser ask before the tab
    // goes; the browser says it in its own words.
    addEventListener('beforeunload', (e) => {
      const asking = this.running.find((m) => m.closeQuestion);
      if (!asking) return;
      e.preventDefault();
      e.returnValue = asking.closeQuestion;  // what older browsers look for
    });
    // Only a key's event tells the locks; this one comes before the
    // program's own handler of the same event.
    for (const type of ['keydown', 'keyup']) {
      addEventListener(type, (e) => {
        this.locks = (e.getModifierState('CapsLock') ? 1 : 0) | (e.getModifierState('NumLock') ? 2 : 0) |
          (e.getModifierState('ScrollLock') ? 4 : 0);
      }, true);
    }
  }

  names() { return [...Object.keys(this.programs), ...Object.keys(this.pageMade)]; }
  front() { return this.running[this.running.length - 1] || null; }

  setPalette(colours) { this.palette = colours; }

  // The tab bears the name the program in front gives it, and the page's
  // own again once no program names it.
  setTitle(module, text) {
    module.tabTitle = text;
    this.showTitle();
  }
  showTitle() {
    const named = this.running.filter((m) => m.tabTitle);
    document.title = named.length ? named[named.length - 1].tabTitle : this.pageTitle;
  }
  // What a program would lose: "" for nothing.
  setCloseQuestion(module, text) { module.closeQuestion = text; }

  present(module, rgba, x, y, w, h) {
    if (!this.pending || this.pending.module !== module) {
      this.pending = {module, rgba, rects: []};
      requestAnimationFrame(() => this.draw());
    }
    const rects = this.pending.rects;
    rects.push({x0: x, y0: y, x1: x + w, y1: y + h});
    // Many small changes in one frame are cheaper drawn as one.
    if (rects.length > 16) {
      const all = rects.reduce((a, r) => ({x0: Math.min(a.x0, r.x0), y0: Math.min(a.y0, r.y0),
        x1: Math.max(a.x1, r.x1), y1: Math.max(a.y1, r.y1)}));
      rects.splice(0, rects.length, all);
    }
  }

  draw() {
    const p = this.pending;
    this.pending = null;
    if (!p) return;  // dropped: another program took the picture
    // A view taken only now: a grown memory replaces the buffer.
    const data = new Uint8ClampedArray(p.module.HEAPU8.buffer, p.rgba, screenWidth * screenHeight * 4);
    const image = new ImageData(data, screenWidth, screenHeight);
    for (const r of p.rects) this.context.putImageData(image, 0, 0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    this.firstPicture();
  }

  // Ends when the next input comes: an idle program costs nothing.
  wait() { return new Promise((resolve) => { this.waking = resolve; }); }
  wake() {
    const w = this.waking;
    this.waking = null;
    if (w) w();
  }
  // A zero-delay turn of the page: setTimeout(0) is held back once nested.
  yieldNow() {
    return new Promise((resolve) => { this.yielded = resolve; this.channel.port2.postMessage(0); });
  }

  // The picture without the pointer as a PNG download.
  screenshot(module, rgba) {
    const copy = new Uint8ClampedArray(module.HEAPU8.slice(rgba, rgba + screenWidth * screenHeight * 4));
    const canvas = document.createElement('canvas');
    canvas.width = screenWidth;
    canvas.height = screenHeight;
    canvas.getContext('2d').putImageData(new ImageData(copy, screenWidth, screenHeight), 0, 0);
    const name = `screen${String(this.shots++).padStart(3, '0')}.png`;
    canvas.toBlob((blob) => {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = name;
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    }, 'image/png');
  }

  // The whole page, not the canvas: the browser would stretch a canvas to
  // any scale, the page keeps a whole one.
  toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }

  // A program's script is a module whose default export makes a fresh
  // instance of the program; its wasm is fetched and compiled beside the
  // script, both once for every run. Asked early, it has the program's
  // first instance made meanwhile: the script sets itself up and the
  // program's files are read while the wasm compiles, which is the longest
  // wait of a page's start. Answers when both are there; null for a name
  // the page has no program of.
  load(name) {
    if (!Object.hasOwn(this.programs, name)) return Promise.resolve(null);
    if (!this.loads.has(name)) {
      // Named as the page names them, beside the page, not beside this module.
      const script = new URL(this.programs[name], document.baseURI).href, wasm = script.replace(/\.js$/, '.wasm');
      const program = {factory: import(script).then((module) => module.default),
        wasm: WebAssembly.compileStreaming(fetch(wasm))};
      program.loaded = Promise.all([program.factory, program.wasm]).then(() => program);
      // A load that failed is tried afresh at the next run.
      program.loaded.catch(() => this.loads.delete(name));
      this.loads.set(name, program);
      const first = this.instance(name, program);
      first.catch(() => {});  // told by the run that takes it
      this.ready.set(name, first);
    }
    return this.loads.get(name).loaded;
  }

  // A fresh instance of the program, made as soon as its script is there;
  // its wasm instantiated once compiled, its runtime started, main not yet.
  async instance(name, program) {
    const factory = await program.factory;
    let failed;
    const failing = new Promise((_, reject) => { failed = reject; });
    return Promise.race([failing, factory({
      host: this, thisProgram: name,
      print: (text) => console.log(`${name}: ${text}`),
      printErr: (text) => console.error(`${name}: ${text}`),
      // The wasm compiled once, made afresh for each run.
      instantiateWasm: (imports, received) => {
        program.wasm.then((compiled) => WebAssembly.instantiate(compiled, imports)
          .then((instance) => received(instance, compiled))).catch(failed);
        return {};
      },
    })]);
  }

  // Runs a program of the page and answers its exit status, -1 for a name
  // the page has no program of. files: path to bytes, put where the program
  // finds them before it starts.
  async run(name, args = [], files = {}) {
    if (Object.hasOwn(this.pageMade, name)) return this.pageMade[name](this, args);
    if (!Object.hasOwn(this.programs, name)) return -1;
    this.load(name);
    // The instance made ahead, once; each run after it has one of its own.
    const made = this.ready.get(name) || this.instance(name, this.loads.get(name));
    this.ready.delete(name);
    const module = await made;
    for (const [path, bytes] of Object.entries(files)) {
      if (path.includes('/')) module.FS.mkdirTree(path.replace(/\/[^/]*$/, ''));
      module.FS.writeFile(path, bytes);
    }
    this.running.push(module);
    try {
      return await module.startMain(args);
    } finally {
      this.running.pop();
      this.showTitle();
      if (module.stopListening) module.stopListening();
    }
  }

  // Hands the program in front a file dropped on its picture, put at path
  // in its own files (not the store's) as a run's files are; false when no
  // program of the page's runs.
  drop(path, bytes) {
    const module = this.front();
    if (!module || !module._web_dropped) return false;
    if (path.includes('/')) module.FS.mkdirTree(path.replace(/\/[^/]*$/, ''));
    module.FS.writeFile(path, bytes);
    module.ccall('web_dropped', null, ['string'], [path]);
    return true;
  }

  // The same, asked by a running program. What the other program saves
  // reaches the caller's folder as any tab's change does. A program that
  // could not run, its script not loaded (the server may have a new build
  // since) or broken, answers -1 with a note, and the caller goes on.
  async runFrom(name, args) {
    this.pending = null;  // the caller's picture not yet shown is stale
    try {
      return await this.run(name, args);
    } catch (error) {
      this.onNote(`${name} could not run (${error.message}): reload the page to try again.`, true);
      return -1;
    }
  }
}
