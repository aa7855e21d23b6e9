'use strict';
// Served, the page keeps its files for when the network is gone: sw.js,
// its service worker, keeps them after the first visit. A browser runs no
// service worker for a page opened from disk, nor where it does not offer
// one (an address not secure, a private window); the page works without.
if (location.protocol !== 'file:' && 'serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(() => {
    // The page works as long as its server answers.
  });
}
