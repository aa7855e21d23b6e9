'use strict';
/* exported pageweld_offline */
// Served, the page keeps its files for when the network is gone: sw.js,
// its service worker, keeps them after the first visit, past the browser's
// HTTP cache, under a registration of the page's own folder.
// pageweld_offline is what app.js says of it: a promise of 'kept' once the
// files are kept (a worker is active), or of 'cannot' where they cannot
// be: a browser offers a service worker only in a secure context (https,
// or localhost), and none in some private windows; or null, opened from
// disk, where the page needs no server and nothing is kept.
const pageweld_offline = (() => {
  if (location.protocol === 'file:') {
    return null;
  }
  if (!window.isSecureContext || !('serviceWorker' in navigator)) {
    return Promise.resolve('cannot');
  }
  return navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
    .then(() => navigator.serviceWorker.ready).then(() => 'kept', () => 'cannot');
})();
