'use strict';
/* global cache_version, page_files */
// The service worker of the page served from a folder, as sw.js: the
// build puts before this the version of the page's files (made from their
// hashes, so that it changes with any of them, and with it sw.js, which
// the browser then installs anew) and their list. Installed, it keeps
// every file of the page, all or none; the page's requests then go to the
// server first, so that it always gives what the server has now, and to
// the files kept when the server cannot be reached. Once a new version's
// files are kept, the old ones go.
const scope = self.registration.scope;
const prefix = `pageweld ${scope} `;
const cache_name = `${prefix}${cache_version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cache_name).then((cache) => cache.addAll(page_files))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(prefix) && name !== cache_name)
    .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) {
    return;
  }
  const kept = () => caches.open(cache_name).then((cache) => cache.match(request));
  event.respondWith(fetch(request).then(
    (response) => (response.ok ? response : kept().then((copy) => copy ?? response)),
    (error) => kept().then((copy) => copy ?? Promise.reject(error))));
});
