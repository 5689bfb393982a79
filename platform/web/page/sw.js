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

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(build.cache).then((cache) =>
    cache.addAll(build.files.map((file) => new Request(file, {cache: 'reload'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(cachePrefix) && name !== build.cache)
    .map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data !== 'take-over') return;
  event.waitUntil(self.clients.matchAll({type: 'window', includeUncontrolled: true}).then((pages) => {
    if (pages.length <= 1) return self.skipWaiting();
  }));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(build.cache)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});
