// Keeps the site for playing offline: once the page has loaded, the service worker (sw.js) is
// registered, and what this visit loaded before it took over is handed to it to keep. The site
// carries this script inline in the page (make_site.cmake), as it does boot.js.
'use strict';

if ('serviceWorker' in navigator) {
  window.addEventListener('load', function() {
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
  });
}
