'use strict';
/* exported pageweld_offline */
// Served, the page keeps its files for when the network is gone: sw.js,
// its service worker, keeps them after the first visit, past the browser's
// HTTP cache, under a registration of the page's own folder.
// pageweld_offline is what app.js says of it: a promise of 'kept' where
// every file of a version of the page's folder is kept now (a browser may
// let them go: the worker keeps them again at the next visit, where the
// server answers), of null where none is, or of 'cannot' where they cannot
// be kept: a browser offers a service worker only in a secure context
// (https, or localhost), and none in some private windows; or null, opened
// from disk, where the page needs no server and nothing is kept.
const pageweld_offline = (() => {
  if (location.protocol === 'file:') {
    return null;
  }
  if (!window.isSecureContext || !('serviceWorker' in navigator)) {
    return Promise.resolve('cannot');
  }
  // Whether a cache of SCOPE's worker holds its list of files, kept last,
  // and every file of it: the worker names its caches "pageweld SCOPE
  // VERSION".
  async function kept_whole(scope) {
    const names = (await caches.keys()).filter((name) => name.startsWith(`pageweld ${scope} `));
    const whole = await Promise.all(names.map(async (cacheName) => {
      const list = await caches.match(new URL('pageweld-files.json', scope).href, { cacheName });
      const files = list === undefined ? [] : await list.json();
      const kept = await Promise.all(files.map((file) =>
        caches.match(new URL(file, scope).href, { cacheName })));
      return files.length > 0 && kept.every((response) => response !== undefined);
    }));
    return whole.includes(true);
  }
  return navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
    .then(() => navigator.serviceWorker.ready)
    .then((registration) => kept_whole(registration.scope).then((whole) => (whole ? 'kept' : null),
      () => null), () => 'cannot');
})();
