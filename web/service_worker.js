// The site's offline copy (web/build.sh fills in BUILD and FILES): every file of one build,
// kept under a cache named after that build and this copy's folder. A new build is fetched
// whole while the old copy still serves, then the old copy is dropped; the visit after that
// plays the new build.
'use strict';
const PREFIX = 'crowdforge ' + self.registration.scope + ' ';
const CACHE = PREFIX + '@BUILD@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the HTTP cache: the copy must be this build's files, not yesterday's.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page with any address query (?seed=7) is the one page.
    const copy = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return copy || fetch(request);
  })());
});
