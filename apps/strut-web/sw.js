// The page's service worker: every file of one build is kept in a cache named after the build
// on the first visit, so the game starts and plays with no network. A new build is a new worker
// (its version below differs, so the browser installs it): it keeps the new build's files and,
// once it takes over, drops every older build's cache.
// The build writes the version and the file list in (scripts/stamp-web.mjs).
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'strut-' + VERSION;

self.addEventListener('install', (event) => {
  // The versioned files usually come out of the browser's own cache, where the visit that
  // registered this worker has just put them: nothing is downloaded twice.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('strut-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself under any address of the page's folder (?sound, ?verbose): the kept page.
  const navigation = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(navigation ? './' : request, { ignoreSearch: navigation }))
    .then((kept) => kept || fetch(request)));
});
