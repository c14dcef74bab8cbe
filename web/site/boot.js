// Start-up of the page around the game: the program itself starts in porune.js. The pictures for
// the page's density start loading and decoding at once, for the program to take when it asks for
// them. They have no preload links: Chromium was seen to cancel such a preload (one with a media
// query) while it loaded, failing the fetch that had taken it over. A new game after the end is a
// fresh page; once the page has been visited, the service worker keeps the site for playing
// offline, and what this visit loaded before it took over is handed to it to keep.
'use strict';

(function() {
  // The program may have run first and asked for a picture itself (it marks it here, as null).
  var early = window.poruneEarly = window.poruneEarly || {};
  // The 2x pictures serve every density but 1, as in the program (a board shrunk into a small
  // viewport at ratio 1 is the exception: it then fetches the 2x pictures itself).
  var suffix = (window.devicePixelRatio || 1) !== 1 ? '@2x.png' : '.png';
  ['haipic', 'frame_h', 'frame_v'].forEach(function(stem) {
    var name = stem + suffix;
    if (name in early) return;
    early[name] = fetch(name).then(function(response) {
      return response.ok ? response.blob() : Promise.reject(new Error(name + ': ' + response.status));
    }).then(function(blob) {
      return createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    });
    early[name].catch(function() {});  // the program reports it when it asks
  });
})();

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
