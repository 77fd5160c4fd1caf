// The page's service worker: keeps every file the page needs in a cache named by the build's
// version, so the game starts without a network after its first load. The build writes the
// version and the file list in (scripts/web-page-files); a new build is a new worker, which
// caches the new files beside the old ones and takes over at once. The game's own files are asked
// for with their version (popworks.js?v=..., see index.html), and answered from that version's
// cache: a page that began under the old build finishes loading with the old build's files, never
// half of each. The previous version's cache stays until the next one arrives, for such a page.
'use strict';
const VERSION = '@PW_PAGE_VERSION@';
const FILES = @PW_PAGE_FILES@;
const PREFIX = 'popworks-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // Fetched past the browser's HTTP cache: a stale copy must not be kept under the new version.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  // Cache names come back in the order they were made: keep this version and the one before it.
  event.waitUntil(caches.keys().then((names) => {
    const ours = names.filter((n) => n.startsWith(PREFIX) && n !== CACHE);
    const previous = ours[ours.length - 1];
    return Promise.all(ours.filter((n) => n !== previous).map((n) => caches.delete(n)));
  }).then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) {
    // The page itself, whatever its address options: this version's copy.
    event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(name === '' ? './' : 'index.html', {ignoreSearch: true}))
      .then((hit) => hit || fetch(request)));
    return;
  }
  const version = url.searchParams.get('v');
  const known = version ? FILES.some((f) => f.startsWith(name + '?v=')) : FILES.includes(name);
  if (!known) return;  // anything else (the consent lookup, say) goes to the network untouched
  const cacheName = version ? PREFIX + version : CACHE;
  event.respondWith(caches.has(cacheName)
    .then((has) => (has ? caches.open(cacheName).then((cache) => cache.match(request)) : undefined))
    .then((hit) => hit || fetch(request)));
});
