// Keeps the site for playing offline: once the game takes input (the page's 'porune-ready' event,
// from frame.js), the service worker (sw.js) is registered, and what this visit loaded before it
// took over is handed to it to keep. Its install fetches the site's files again, from the cache
// where they are in it: begun earlier, on a slow link, it would share the link and the CPU with
// the first board. The site carries this script inline in the page (make_site.cmake), as it does
// boot.js.
'use strict';

if ('serviceWorker' in navigator) {
  window.addEventListener('porune-ready', function() {
    navigator.serviceWorker.register('sw.js').then(function() {
      return navigator.serviceWorker.ready;
    }).then(function(registration) {
      var loaded = performance.getEntriesByType('resource').map(function(entry) {
        return entry.name;
      }).filter(function(url) {
        return new URL(url).origin === location.origin;
      });
      registration.active.postMessage({keep: loaded});
    }).catch(function(error) {
      console.warn('The game cannot be kept for offline play: ' + error.message);
    });
  }, {once: true});
}
