// The page as an app: its service worker, which keeps the whole build so
// that the page starts without its server; the car a share link or the
// system brings; and the share links of the cars in tarmaq/.
import {carriable, cellCount, decode, encode, nameOf, ShareLinkError} from './sharelink.js';

// Keeps the build for offline use. A build that came since the last
// visit takes over when this page is the only one open (else it waits);
// a page starting on an earlier build starts again on the new one, whole,
// when it takes over, so that no page runs half of each. A page already
// running never starts again by itself: it may hold a drawing not yet
// saved. say(text) tells the user that a new build waits for a reload, or
// that the browser keeps no offline copy of the page.
export const newBuildWaits = 'A new version is ready: it starts when you reload.';
export async function register(say) {
  if (!('serviceWorker' in navigator)) return;
  const workers = navigator.serviceWorker;
  // Site data blocked: the page runs as it is, only not offline, and says so once.
  let refused = false;
  const none = (e) => {
    if (!refused) say(`This page has no offline copy: the browser keeps none for it (${e.message}).`);
    refused = true;
  };
  let starting = true;
  workers.addEventListener('controllerchange', () => (starting ? location.reload() : say(newBuildWaits)));
  const kept = await workers.getRegistration().catch(none);
  if (kept && kept.waiting && workers.controller) {
    // Not started for nothing: the page starts again once it is taken.
    const taken = new Promise((resolve) => {
      workers.addEventListener('controllerchange', resolve, {once: true});
      setTimeout(resolve, 1000);
    });
    kept.waiting.postMessage('take-over');
    await taken;
    if (kept.waiting) say(newBuildWaits);
  }
  starting = false;
  // Not awaited: the page starts meanwhile.
  workers.register('sw.js').then((registration) => registration.addEventListener('updatefound', () => {
    const coming = registration.installing;
    coming.addEventListener('statechange', () => {
      if (coming.state === 'installed' && workers.controller) say(newBuildWaits);
    });
  }), none);
}

// Asks the service worker to keep the emulator for offline use, once the
// store holds a game; a browser without the worker has nothing to keep.
export function keepEmulator() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.ready.then((registration) => registration.active?.postMessage('keep-emulator'), () => {});
}

// The cells of a car file as the editor reads it, or null for a file it
// would refuse or a link could not carry.
function carCells(bytes) {
  const words = new TextDecoder('latin1').decode(bytes).trim().split(/\s+/);
  if (words[0] !== 'CCar') return null;
  const cells = words.slice(1, 1 + cellCount).map(Number);
  while (cells.length < cellCount) cells.push(-1);
  return carriable(cells) ? cells : null;
}

// The file as the editor writes it.
export function carBytes(cells) { return new TextEncoder().encode('CCar ' + cells.map((c) => c + ' ').join('')); }

// The page's address with the car of the file in its fragment; null when
// a link cannot carry it.
export function shareUrl(fileName, bytes) {
  const name = nameOf(fileName), cells = carCells(bytes);
  if (!name || !cells) return null;
  return location.href.replace(/#.*$/, '') + '#' + encode(name, cells);
}

// The .car file that the installed app was opened with, if it was: the
// system hands it soon after the page starts, and the page does not wait
// for it beyond ready, the page's program being loaded. Null when it did
// not come by then; one that comes later goes to late(file). A file that
// cannot be read is {error, name}.
function launchedFile(ready, late) {
  if (!('launchQueue' in window) || !new URLSearchParams(location.search).has('open')) return null;
  return new Promise((resolve) => {
    let waiting = true;
    ready.then(() => {
      if (waiting) resolve(null);
      waiting = false;
    });
    launchQueue.setConsumer(async (params) => {
      const handle = params.files && params.files[0];
      if (!handle) return;
      const early = waiting;
      waiting = false;
      const file = await handle.getFile().catch((error) => ({error, name: handle.name}));
      if (early) resolve(file);
      else late(file);
    });
  });
}

// {name, cells} for a launched or dropped file that is a car, {note} for
// one that is not.
export async function openedCar(file) {
  if (file.error) return {note: `${file.name} could not be read: ${file.error.message}.`};
  const cells = carCells(new Uint8Array(await file.arrayBuffer()));
  if (!cells) return {note: `${file.name} is not a car file the editor reads.`};
  return {name: nameOf(file.name) || 'opened', cells};
}

// The page of this address, started afresh with the car as a share link
// brings it: how a car the system hands late reaches the editor.
export function openAsLink(car) {
  location.replace(location.pathname + '#' + encode(car.name, car.cells));
}

// What the page was opened with: {name, cells} for a car to show,
// {note} for a link or a file that carries none, null for nothing; ready
// and late as launchedFile has them, late given what this gives.
export async function arrival(ready, late) {
  const file = await launchedFile(ready, async (file) => late(await openedCar(file)));
  if (file) return openedCar(file);
  if (location.hash.length <= 1) return null;
  try {
    return decode(location.hash);
  } catch (e) {
    if (!(e instanceof ShareLinkError)) throw e;
    return {note: `${e.message} Nothing was changed.`};
  }
}
