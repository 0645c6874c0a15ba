// Keeps the game's files for offline play. Each file is fetched from the network when it answers,
// and the copy kept up to date; without a network the kept copy is served. Installing fetches all of
// them, so one visit is enough to play offline afterwards.
const CACHE = "slingdash-v1";
const FILES = [
  "./",
  "index.html",
  "page.js",
  "page.css",
  "manifest.webmanifest",
  "icon-192.png",
  "icon-512.png",
  "slingdash.js",
  "slingdash.wasm",
  "slingdash.data",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
