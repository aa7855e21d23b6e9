'use strict';
/* global cache_version, page_files */
// The service worker of the page served from a folder, as sw.js: the
// build puts before this the version of the page's files (which changes
// with any byte of them, and with it sw.js, which the browser then
// installs anew) and the SHA-256 of each. It belongs to the folder it is
// served from, its scope, and keeps that folder's files under a name of
// the scope and the version.
//
// Installed, it keeps every file of its version or none: each asked of the
// server past the browser's HTTP cache, which may hold an older release
// for days, and each with the bytes the version was made from, so that a
// release copied halfway onto the server is not kept, and the version
// kept before stays. Once a version is kept, its scope's older ones go.
//
// The page's requests go to the server first, so that a visit online
// shows what the server has now, and to the files kept where the server
// does not answer as the page's server: a failed connection, an error, a
// redirect (a Wi-Fi login sends every request to its own page), or no
// answer within server_time_limit_ms. After such a wait the rest of the
// load comes from the files kept at once, for kept_first_ms, so that the
// student waits only once.
const scope = self.registration.scope;
const prefix = `pageweld ${scope} `;
const cache_name = `${prefix}${cache_version}`;
const server_time_limit_ms = 4000;
const kept_first_ms = 30000;
// When the server last let a request wait out the time limit.
let server_missed_at = -Infinity;

// The server's response for URL, or null where it gave none within the time
// limit, failed, or sent the request elsewhere: the page's files are
// served where they are asked for, and a browser refuses a redirected
// response to a page's own address.
async function ask_server(url) {
  const waited = new AbortController();
  const timer = setTimeout(() => {
    server_missed_at = Date.now();
    waited.abort();
  }, server_time_limit_ms);
  try {
    const response = await fetch(url, { cache: 'no-cache', signal: waited.signal });
    return response.redirected ? null : response;
  } catch {
    return null;
  } finally {
    clearTimeout(timer);
  }
}

const hex = (buffer) => Array.from(new Uint8Array(buffer),
  (byte) => byte.toString(16).padStart(2, '0')).join('');

// Keeps every file of this version as the server has it now, or none.
async function keep_version() {
  const answers = await Promise.all(Object.entries(page_files).map(async ([file, sha256]) => {
    const url = new URL(file, scope).href;
    const response = await ask_server(url);
    if (response === null || !response.ok) {
      throw new Error(`${file}: the server gave no copy of it`);
    }
    const bytes = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== sha256) {
      throw new Error(`${file}: the server's copy is not of version ${cache_version}`);
    }
    return [url, response];
  }));
  const cache = await caches.open(cache_name);
  try {
    for (const [url, response] of answers) {
      await cache.put(url, response);
    }
  } catch (error) {
    await caches.delete(cache_name);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keep_version().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(prefix) && name !== cache_name)
    .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The server's answer to REQUEST, or the file kept where the server gives
// none that is the page's; a request for a file not kept goes on as if
// there were no worker.
async function answer(request) {
  const kept = await caches.match(request.url, { cacheName: cache_name });
  if (kept === undefined) {
    return fetch(request);
  }
  if (Date.now() - server_missed_at < kept_first_ms) {
    return kept;
  }
  const response = await ask_server(request.url);
  return response !== null && response.ok ? response : kept;
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method === 'GET' && request.url.startsWith(scope)) {
    event.respondWith(answer(request));
  }
});
