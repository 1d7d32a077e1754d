// Keeps the game playable without a network, offline first. BUILD (written before this
// script by pack.mjs) names this build's files; every name but the page's own carries
// its content's hash, so a kept copy is right forever:
// - a named file is answered from the cache, and fetched (and kept) only when missing;
//   the page itself keeps what its first load fetched, so nothing is downloaded twice;
// - the page (index.html) comes from the network, so a new build is found, but from the
//   cache when the network fails or has not answered within 1.5 s (the answer, when it
//   comes, still refreshes the copy for the next visit);
// - a new build's worker drops the files no longer named.
'use strict';

const CACHE = 'quennel-files';
const PAGE = './';
const PAGE_WAIT_MS = 1500;
const named = new Set([...BUILD.small, ...BUILD.big]);

self.addEventListener('install', (event) => {
  // The page and its small files; the module's large files are kept as the page fetches
  // them (or, when missing, as this worker does).
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll([PAGE, ...BUILD.small]))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== CACHE) await caches.delete(name);
    const cache = await caches.open(CACHE);
    for (const request of await cache.keys()) {
      const file = new URL(request.url).pathname.split('/').pop();
      if (file && !named.has(file) && file !== 'index.html') await cache.delete(request);
    }
    await self.clients.claim();
  })());
});

function fileName(request) {
  return new URL(request.url).pathname.split('/').pop();
}

async function namedFile(request) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(request, { ignoreSearch: true });
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok) await cache.put(request, response.clone());
  return response;
}

async function page(request) {
  const cache = await caches.open(CACHE);
  const fromNetwork = fetch(request).then(async (response) => {
    if (response.ok) await cache.put(PAGE, response.clone());
    return response;
  });
  const late = new Promise((resolve) => setTimeout(resolve, PAGE_WAIT_MS, null));
  const first = await Promise.race([fromNetwork.then((r) => (r.ok ? r : null), () => null), late]);
  if (first) return first;
  const kept = await cache.match(PAGE);
  // Nothing kept yet: the network is all there is, however slow.
  return kept || fromNetwork;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (named.has(fileName(request))) {
    event.respondWith(namedFile(request));
  } else if (request.mode === 'navigate' || url.pathname.endsWith('/') || url.pathname.endsWith('/index.html')) {
    event.respondWith(page(request));
  }
});
