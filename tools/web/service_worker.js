// The offline copy of one build of Skyvale: every file of the build in one cache named after
// the build, filled before this worker takes over and dropped as a whole when a newer build's
// worker does. Pages are never served a mix of two builds. pack.mjs writes the build below.
'use strict';
const BUILD = @BUILD@;
const CACHE = 'skyvale-' + BUILD.version;
const PAGE = 'index.html';
const urls = Object.entries(BUILD.files).map(([name, file]) => (name === PAGE ? PAGE : `${name}?v=${file.hash}`));

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // A file another build's cache already holds under the same name and hash is the same file.
    await Promise.all(urls.map(async url => {
      const kept = url === PAGE ? undefined : await caches.match(url);
      if (kept) return cache.put(url, kept);
      const response = await fetch(url, {cache: url === PAGE ? 'no-cache' : 'default'});
      if (!response.ok) throw new Error(`${url}: ${response.status}`);
      return cache.put(url, response);
    }));
    // The first build a browser keeps takes over at once; a newer one waits to be asked.
    if (!self.registration.active) self.skipWaiting();
  })());
});

self.addEventListener('message', event => {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== CACHE && name.startsWith('skyvale-')) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = request.mode === 'navigate' ? PAGE : request;
    const kept = await cache.match(key);
    return kept || fetch(request);
  })());
});
