// The page's service worker: it keeps the whole build in one cache named
// after the build's contents and answers from that cache whatever the build
// holds, so that the page starts without its server and never mixes two
// builds; only what the build does not hold is fetched. The build
// script puts the line that names them above this:
//   const build = {cache: 'pixwork-HASH', files: ['./', 'index.html', ...]};
// A new build's worker waits until no page of the old one is open, or until
// the only one asks it to take over before it loads anything of its own:
// every other page, the old worker's or none's, may hold unsaved work.
'use strict';
/* global build */

const cachePrefix = 'pixwork-';

// The emulator, DOSBox for the page, is most of the build, and a user who
// never plays never needs it: it is kept once the store holds a game (the
// page asks) or as the game first fetches it, and from then on by every
// build that comes after.
const ofEmulator = (file) => file.includes('/emulators/');
const emulatorFiles = build.files.filter(ofEmulator);
const fresh = (file) => new Request(file, {cache: 'reload'});

async function emulatorKeptBefore() {
  const names = (await caches.keys()).filter((name) => name.startsWith(cachePrefix) && name !== build.cache);
  for (const name of names) {
    const keys = await (await caches.open(name)).keys();
    if (keys.some((request) => ofEmulator(new URL(request.url).pathname))) return true;
  }
  return false;
}

async function keepEmulator(cache) {
  const missing = [];
  for (const file of emulatorFiles) if (!(await cache.match(file, {ignoreSearch: true}))) missing.push(file);
  await cache.addAll(missing.map(fresh));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(build.cache);
    await cache.addAll(build.files.filter((file) => !ofEmulator(file)).map(fresh));
    if (await emulatorKeptBefore()) await keepEmulator(cache);
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(cachePrefix) && name !== build.cache)
    .map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'keep-emulator') event.waitUntil(caches.open(build.cache).then(keepEmulator));
  if (event.data !== 'take-over') return;
  event.waitUntil(self.clients.matchAll({type: 'window', includeUncontrolled: true}).then((pages) => {
    if (pages.length <= 1) return self.skipWaiting();
  }));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(build.cache).then(async (cache) => {
    const kept = await cache.match(event.request, {ignoreSearch: true});
    if (kept) return kept;
    const response = await fetch(event.request);
    if (response.ok && ofEmulator(url.pathname) && emulatorFiles.some((file) => url.pathname.endsWith('/' + file)))
      event.waitUntil(cache.put(event.request, response.clone()));
    return response;
  }));
});
