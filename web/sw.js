// Keeps the page for offline use: cached at the first visit, served from the
// cache, refreshed from the network whenever it answers. It answers only for
// the page and the files it keeps; every other address in its folder goes to
// the network untouched, so the host's other pages and its 404s stay theirs.
const CACHE = 'pinword-{{version}}';
const FILES = ['./', './index.html', './manifest.webmanifest'];
const KEPT = new Set(FILES.map((file) => new URL(file, self.location).href));
// The page's two addresses: one document, kept as one, so that once either
// shows a new version the other never shows the old one again.
const PAGE = ['./', './index.html'].map((file) => new URL(file, self.location).href);

// Past the browser's HTTP cache, which may hold an old page for days where a
// host sends no Cache-Control: the server says whether the file changed.
const fromNetwork = (url, cache) => new Request(url, { cache });

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => fromNetwork(file, 'reload'))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  const url = new URL(request.url);
  const address = url.origin + url.pathname;
  if (request.method !== 'GET' || !KEPT.has(address)) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const cached = await cache.match(address);
      const fresh = fetch(fromNetwork(address, 'no-cache'))
        .then(async (response) => {
          if (!response.ok) return response;
          // The page's other address first: by the time this one shows the
          // new version, so does the other.
          const under = PAGE.includes(address) ? [...PAGE.filter((page) => page !== address), address] : [address];
          for (const each of under) await cache.put(each, response.clone());
          return response;
        })
        .catch(() => cached ?? Response.error());
      if (cached) {
        event.waitUntil(fresh.catch(() => {}));
        return cached;
      }
      return fresh;
    }),
  );
});
