// Keeps the game playable without a network: the page's files are stored when the
// service worker installs, and every later request goes to the network first, its answer
// replacing the stored copy, so an online player always gets the newest build and an
// offline one the last build that was fully loaded.
'use strict';

const CACHE = 'quennel-page';
const PAGE_FILES = ['./', 'index.html', 'page.js', 'quennel.js', 'quennel.wasm', 'quennel.data'];

self.addEventListener('install', (event) => {
  // All or nothing: a half-stored build would start offline and then fail to load.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PAGE_FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((stored) => stored || Response.error())),
  );
});
