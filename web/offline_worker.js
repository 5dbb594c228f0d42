// The page's offline worker, written beside the page by web/build.sh
// (web/offline_files.py fills in VERSION and FILES). Where the page is
// served over http, the page registers it; it keeps the page, its manifest
// and its icons, so that the page opens again without a network. A new page
// comes with a new worker (its VERSION differs), which keeps the new files
// and lets the old ones go.
'use strict';
const CACHE = 'ondaviva-' + '@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('ondaviva-') && key !== CACHE)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// The files kept are answered from the cache (the page's address with any
// query; its #keys= never reaches the worker); the rest from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
