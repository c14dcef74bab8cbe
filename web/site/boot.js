// Start-up of the page around the game: the program itself starts in porune.js. What the page
// preloads starts decoding at once, for the program to take when it asks for it. A new game after
// the end is a fresh page; once the page has been visited, the service worker keeps the site for
// playing offline, and what this visit loaded before it took over is handed to it to keep.
'use strict';

window.poruneEarly = {};
document.querySelectorAll('link[rel=preload][as=fetch]').forEach(function(link) {
  if (link.media && !matchMedia(link.media).matches) return;
  var name = link.getAttribute('href');
  if (/\.png$/.test(name)) {
    window.poruneEarly[name] = fetch(name).then(function(response) {
      return response.ok ? response.blob() : Promise.reject(new Error(name + ': ' + response.status));
    }).then(function(blob) {
      return createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    });
    window.poruneEarly[name].catch(function() {});  // the program reports it when it asks
  }
});

document.getElementById('again').addEventListener('click', function() {
  location.reload();
});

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
