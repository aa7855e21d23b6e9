'use strict';
/* global cache_version, page_files, page_words */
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
// Every request of the worker goes past the browser's HTTP cache without
// a validator ('reload'), since a server that dates files only by their
// time (Python's http.server) answers 304 for a release unzipped with
// dates older than the one before: a 304 would keep the old release for
// good. An answer counts only once its whole body has come within
// server_time_limit_ms: a server that stalls mid-answer gave none.
//
// A visit (a navigation) first asks the server for sw.js, which names the
// version it has and the SHA-256 of each of its files. Where that is this
// worker's own, the page's files come from the files kept, which are the
// server's bytes; where it is another, the visit first asks the server
// for every file of that version, as an install does, and the page's
// files come from those, each checked against its SHA-256, and the
// browser is asked to update the worker, which finds the new sw.js in its
// HTTP cache, put there by that request. A version of which one file is
// missing, cut short or not of it (a broken upload) is never shown: the
// files kept answer, as they do where the server gives no sw.js of a
// version in time (it is down, errs, sends every request elsewhere as a
// Wi-Fi login does, or hangs); after a wait the rest of the load, and
// every visit for kept_first_ms, comes from them at once, so that the
// student waits only once (such a visit asks the server for its version
// after its answer, so that a release put there meanwhile is kept for
// the visits after). A visit's address is the page whatever its
// query (a shared link's ?utm_source=…): a navigation ignores it.
const scope = self.registration.scope;
const prefix = `pageweld ${scope} `;
const cache_name = `${prefix}${cache_version}`;
const worker_url = new URL('sw.js', scope).href;
// Kept last with the files, the list of them, by which the page tells
// that they are all kept (offline.js).
const list_url = new URL('pageweld-files.json', scope).href;
const server_time_limit_ms = 4000;
const kept_first_ms = 30000;
// When the server last let a request wait out the time limit.
let server_missed_at = -Infinity;
// The last visit's question of the server's version: when it was asked,
// and a promise of the other version's files (below), or of null where
// the files kept answer.
let last_check = null;

// The server's whole answer for URL, or null where it gave none within
// the time limit, failed, erred or sent the request elsewhere: the page's
// files are served where they are asked for, and a browser refuses a
// redirected response to a page's own address.
async function ask_server(url) {
  const waited = new AbortController();
  const timer = setTimeout(() => {
    server_missed_at = Date.now();
    waited.abort();
  }, server_time_limit_ms);
  try {
    const response = await fetch(url, { cache: 'reload', signal: waited.signal });
    if (response.redirected || !response.ok) {
      return null;
    }
    const { status, statusText, headers } = response;
    return new Response(await response.arrayBuffer(), { status, statusText, headers });
  } catch {
    return null;
  } finally {
    clearTimeout(timer);
  }
}

// The version of the page's files that the server has now, as its sw.js
// names it, with the SHA-256 of each of its files by address, or null
// where the server gave none.
async function server_release() {
  const response = await ask_server(worker_url);
  const text = response === null ? '' : await response.text();
  const version = /^const cache_version = '([0-9a-f]+)';$/m.exec(text);
  const files = /^const page_files = (\{[\s\S]*?\n\});$/m.exec(text);
  if (version === null || files === null) {
    return null;
  }
  try {
    return { version: version[1], files: JSON.parse(files[1]) };
  } catch {
    return null;
  }
}

// The server's release where it is another version than this worker's,
// the browser asked to update the worker to it; else null.
async function other_release() {
  const release = await server_release();
  if (release === null || release.version === cache_version) {
    return null;
  }
  self.registration.update().catch(() => {});
  return release;
}

// Whether the files kept answer at once, without asking the server: it
// let a request wait out the time limit within kept_first_ms.
const kept_first = () => Date.now() - server_missed_at < kept_first_ms;

// Where the server has another version than this worker's, every file of
// it, each checked against its SHA-256, by address; null where the server
// has this version or no whole one in time: the files kept answer then.
async function other_version() {
  const release = await other_release();
  if (release === null) {
    return null;
  }
  try {
    return new Map(await checked_files(release.files, release.version));
  } catch {
    return null;
  }
}

// The server's other version as a visit finds it: asked anew at a
// navigation, and for a request of the page's files once the last
// question is old; not asked while the files kept answer first.
function version_for(request) {
  if (kept_first()) {
    return Promise.resolve(null);
  }
  const now = Date.now();
  if (request.mode === 'navigate' || last_check === null || now - last_check.at >= kept_first_ms) {
    last_check = { at: now, files: other_version() };
  }
  return last_check.files;
}

const hex = (buffer) => Array.from(new Uint8Array(buffer),
  (byte) => byte.toString(16).padStart(2, '0')).join('');

// Every file of FILES ({ file: SHA-256 }) as the server has it now, as
// [address, response]; throws where one is missing or is not of VERSION.
function checked_files(files, version) {
  return Promise.all(Object.entries(files).map(async ([file, sha256]) => {
    const url = new URL(file, scope).href;
    const response = await ask_server(url);
    if (response === null) {
      throw new Error(`${file}: the server gave no copy of it`);
    }
    const bytes = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== sha256) {
      throw new Error(`${file}: the server's copy is not of version ${version}`);
    }
    return [url, response];
  }));
}

// Keeps every file of this version as the server has it now, or none.
async function keep_version() {
  const answers = await checked_files(page_files, cache_version);
  const cache = await caches.open(cache_name);
  try {
    for (const [url, response] of answers) {
      await cache.put(url, response);
    }
    await cache.put(list_url, new Response(JSON.stringify(Object.keys(page_files)),
      { headers: { 'Content-Type': 'application/json' } }));
  } catch (error) {
    await caches.delete(cache_name);
    throw error;
  }
}

// Keeps every file of this version again where a browser has let some
// or all of them go, from the server, if it has this version. (Asked file
// by file: opening the cache would make it anew where a newer version's
// activation has just deleted it.)
async function keep_whole_again() {
  const kept = await Promise.all([list_url, ...Object.keys(page_files).map((file) =>
    new URL(file, scope).href)].map((url) => caches.match(url, { cacheName: cache_name })));
  if (kept.some((response) => response === undefined)) {
    await keep_version();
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

const html_text = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');

// Where a visit finds nothing kept (the browser has let the files go, or
// never kept them) and the server does not answer: the page's own words,
// in every language, rather than the browser's words for a worker's error.
function nothing_kept() {
  const said = Object.entries(page_words).map(([code, words]) =>
    `<p lang="${code}">${html_text(words.not_kept)}</p>`).join('\n');
  return new Response(`<!DOCTYPE html>\n<html lang="en">\n<meta charset="utf-8">\n` +
    '<meta name="viewport" content="width=device-width, initial-scale=1">\n' +
    // (No icon: nothing outside the page's folder is asked for.)
    '<link rel="icon" href="data:,">\n' +
    `<title>${html_text(page_words.en.page_title)}</title>\n${said}\n</html>\n`,
  { status: 503, headers: { 'Content-Type': 'text/html; charset=utf-8' } });
}

// A visit with nothing kept: the server's answer, or the page's own words
// where it fails or has not answered within the time limit.
function visit_with_nothing_kept(request) {
  let timer = null;
  const waited = new Promise((done) => {
    timer = setTimeout(() => done(nothing_kept()), server_time_limit_ms);
  });
  return Promise.race([fetch(request).catch(nothing_kept), waited])
    .finally(() => clearTimeout(timer));
}

// The answer to REQUEST: the file kept, where the server has this
// version, no whole other one, or gives no answer; else the server's
// other version's, checked; either to be asked for again. A request for a
// file not kept goes on as if there were no worker, but for a visit, which
// the server must answer in time.
async function answer(request) {
  const visit = request.mode === 'navigate';
  const address = new URL(request.url);
  if (visit) {
    address.search = '';
  }
  const kept = await caches.match(address.href, { cacheName: cache_name }).catch(() => undefined);
  if (kept === undefined) {
    return visit ? visit_with_nothing_kept(request) : fetch(request);
  }
  const other = await version_for(request);
  return unheld(other?.get(address.href)?.clone() ?? kept);
}

// RESPONSE, to be asked for again at the next visit: WebKit holds a page's
// files in its memory for the visits that follow in the same tab, as fresh
// as their Last-Modified makes them, and answers those visits itself,
// asking neither the worker nor the server, so that a new release would
// not show there for days.
function unheld(response) {
  const headers = new Headers(response.headers);
  headers.set('Cache-Control', 'no-cache');
  return new Response(response.body,
    { status: response.status, statusText: response.statusText, headers });
}

// A visit that the files kept answer at once still asks the server for
// its version after (other_release): where it has another, the worker,
// updated, keeps that version whole for the visits that follow, so that
// one unanswered visit holds back no release.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method === 'GET' && request.url.startsWith(scope)) {
    const asks_after = request.mode === 'navigate' && kept_first();
    event.respondWith(answer(request));
    if (request.mode === 'navigate') {
      event.waitUntil(keep_whole_again().catch(() => {}));
    }
    if (asks_after) {
      event.waitUntil(other_release().catch(() => {}));
    }
  }
});
