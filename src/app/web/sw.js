// The page's offline copy. Every file of one build is cached under a name
// made from the hash of those files (written in by the build), so a new
// build installs a new cache beside the old one and, once it takes over,
// deletes the old: a page never mixes two builds' files.
'use strict';
const kBuild = '@PT_WEB_BUILD@';
const kCache = 'plumtwist-' + kBuild;
const kFiles = [@PT_WEB_FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    // Past the HTTP cache: an older build's copy there would be stored
    // under the new build's name.
    return cache.addAll(kFiles.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('plumtwist-') === 0 && n !== kCache; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// Cache first: the page's query (?level=, ?seed=) does not change its
// files. A visit to the site's folder itself is a visit to the page.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) {
      if (hit || request.mode !== 'navigate') return hit;
      return cache.match('index.html');
    }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
