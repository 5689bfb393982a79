// The page's start: the host on the canvas with the page's store, pointer
// and keys, the file list under the picture (files.js), the notes; then the
// page's program, or the editor with a car that a link or the system
// brought, offered to be kept; and the word when the program has ended.
// The host and the store are this module's exports, for whoever drives the
// page from outside (the browser tests).
import {arrival, carBytes, openAsLink, openedCar, register} from './app.js';
import {CarStore} from './carstore.js';
import {DropTarget} from './drop.js';
import {FileList, folder, freeName, namesIn, places} from './files.js';
import {KeyStrip} from './keystrip.js';
import {PageLayout} from './layout.js';
import {PointerInput} from './pointer.js';
import {WebHost} from './webhost.js';
import {PictureZoom} from './zoom.js';

const canvas = document.getElementById('screen');
const note = document.getElementById('note');
note.classList.remove('unstarted');
note.textContent = '';  // the words of a page whose scripts did not load
export const store = new CarStore();
// The programs' scripts, named by the build that wrote this page's HTML;
// DOSBox's, like the emulator it loads, only when a DOS program starts.
const scripts = document.body.dataset;
export const host = new WebHost(canvas, {hubdeck: scripts.hubdeck, pixwork: scripts.pixwork}, store,
  {dosbox: async (runner, args) => new (await import('./dosbox.js')).PageDosbox(runner).run(args)});
// Fetched and compiled while the page sets itself up; a failure is the
// run's to tell.
const loaded = host.load(scripts.program).catch(() => {});
const zoom = new PictureZoom(canvas);
const layout = new PageLayout(canvas, () => zoom.reset());
const fit = () => layout.fit();
const pointer = new PointerInput(host, zoom);
new KeyStrip(host, pointer, document.getElementById('strip'), document.getElementById('frame'), fit);

// The page's fields are made from their templates (index.html) in the turn
// after the frame that showed the program's first picture, which they do
// not hold back, or once the program has ended without one.
const makeFields = () => {
  for (const template of document.querySelectorAll('template.field')) template.replaceWith(template.content);
  fit();
};
host.pictured.then(() => setTimeout(makeFields));

const say = (...lines) => { note.textContent = lines.filter(Boolean).join(' '); };
// The cars' pictures are drawn in the program's colours, which it gives the
// host as it starts.
const files = new FileList(store, say, fit, places.cars, host.pictured.then(() => host.palette));
// The game's files, where the page runs the game: the launcher's page.
const gameFiles = document.getElementById('game') ? new FileList(store, say, fit, places.game) : null;

// A note of the program's, for as long as the window's title shows one; a
// lasting one, of files kept elsewhere or not at all, until the next.
let noteTimer = null;
host.onNote = (text, lasting = false) => {
  say(text);
  clearTimeout(noteTimer);
  if (!lasting) noteTimer = setTimeout(() => { if (note.textContent === text) say(''); }, 2000);
};

// A brought car is kept in tarmaq/ under its name only when the user
// says so, and replaces a file there only when asked a second time.
const offer = document.getElementById('offer'), offerText = document.getElementById('offer-text');
const keepButton = document.getElementById('keep'), leaveButton = document.getElementById('leave');
function offerToKeep(car) {
  const file = `${car.name}.car`;
  let keeping = false;
  // A save of that file meanwhile, the editor's or another tab's, is newer
  // than the link's car, which never goes over it.
  const saved = store.onChange(({paths}) => {
    if (paths && paths.includes(folder + file) && !keeping)
      done(`tarmaq\\${file} was saved meanwhile: the link's car is not kept over it.`);
  });
  const done = (text) => {
    saved();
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
    fit();
  };
  const keep = async (replace) => {
    const path = folder + file;
    keeping = true;
    try {
      if (!replace && await store.read(path) !== null) {
        keeping = false;
        return ask(`tarmaq already has a ${file}. Replace it with this car?`, 'Replace', () => keep(true));
      }
      await store.write(path, carBytes(car.cells));
    } catch (e) {
      return done(`${file} was not kept: ${CarStore.describe(e)}.`);
    }
    done(`Kept as tarmaq\\${file}.`);
  };
  leaveButton.onclick = () => done(`${file} was not kept.`);
  ask(`Keep this car in tarmaq as ${file}?`, 'Keep', () => keep(false));
}

// Where a brought car is handed to the editor: in tarmaq/, under a name no
// file there has, so that its name fields offer one that a save keeps and
// that replaces nothing; not kept until the user keeps it or saves it.
async function handedPlace(car) {
  const file = `${car.name}.car`;
  const names = await namesIn(store).catch(() => new Set());
  return folder + (names.has(file) ? freeName(file, names) : file);
}

// Files dropped on the page go where the uploads take them: cars into
// tarmaq/, in the launcher's page anything else to the game's files. A car
// dropped on the editor's picture opens in it, as a step of its drawing,
// offered to be kept as a brought car is.
new DropTarget(document.getElementById('frame'), async (dropped, onPicture) => {
  const front = host.front();
  if (onPicture && dropped.length === 1 && front && front.thisProgram === 'pixwork') {
    const car = await openedCar(dropped[0]);
    if (!car.cells) return say(car.note);
    host.drop(await handedPlace(car), carBytes(car.cells));
    return offerToKeep(car);
  }
  const isCar = (file) => /\.car$/i.test(file.name);
  const forGame = gameFiles ? dropped.filter((file) => !isCar(file)) : [];
  const cars = dropped.filter((file) => !forGame.includes(file));
  if (cars.length) await files.upload(cars);
  if (forGame.length) await gameFiles.upload(forGame);
});

const program = document.body.dataset.program;
const title = (name) => name[0].toUpperCase() + name.slice(1);
// What assistive technology names the picture by; its keys are the
// keyboard's, told by the line of keys under it.
canvas.setAttribute('aria-label', `${title(program)}, ${program === 'pixwork' ? 'the car sprite editor'
  : 'the launcher of the game and the editor'}: the program's picture, used with the mouse, a finger or the keyboard`);
const end = (name, text) => {
  canvas.hidden = true;
  makeFields();
  for (const upload of document.querySelectorAll('input[type=file]')) upload.disabled = true;
  offer.hidden = true;
  say(`${title(name)} ${text}. Reload the page to start it again.`);
};

// While the game runs it can be ended from the page, keeping what it wrote
// as its own end does. A link or a file the system hands meanwhile, which
// starts the page again, waits for its end, or ends it when the user says.
const gameEnd = document.getElementById('game-end');
let game = null;
host.onGame = (running) => {
  game = running;
  if (running) say('');  // a note of a start that failed before is old now
  gameEnd.hidden = !running;
  fit();
};
document.getElementById('end-game').addEventListener('click', () => {
  if (game) game.end();
  canvas.focus();
});
function afterGame(what, open) {
  if (!game) return open();
  const running = game;
  if (confirm(`The game is running. End it now and open ${what}? What it wrote is kept. ` +
    '(Cancel opens it once the game has ended.)')) running.end();
  running.ended.then(open);
}

// A link put into the address of the open tab is opened as a new tab opens
// it, by the page started again: the browser asks first, as above.
addEventListener('hashchange', () => {
  if (location.hash.length > 1) afterGame('the link', () => location.reload());
});

// Not awaited here: the module is done once the page is set up, and its
// exports are there while the programs run.
async function start() {
  files.show();
  if (gameFiles) gameFiles.show();
  fit();
  canvas.focus();
  // Asked first, so that a file the system has already handed is taken
  // before the program is ready.
  const arriving = arrival(loaded,
    (late) => (late.cells ? afterGame('the car', () => openAsLink(late)) : say(late.note)));
  await register(say);
  const arrived = await arriving;
  if (arrived && arrived.note) say(arrived.note);
  // A brought car is shown in the editor; the launcher's page goes on to
  // the launcher when the editor is left.
  const runs = [];
  if (arrived && arrived.cells) {
    const place = await handedPlace(arrived);
    runs.push(['pixwork', [place], {[place]: carBytes(arrived.cells)}]);
    offerToKeep(arrived);
  }
  if (!runs.length || program !== 'pixwork') runs.push([program, [], {}]);
  for (const [name, args, runFiles] of runs) {
    try {
      await host.run(name, args, runFiles);
    } catch (error) {
      end(name, `stopped: ${error}`);
      throw error;
    }
    offer.hidden = true;
  }
  end(runs[runs.length - 1][0], 'has ended');
}
start();
