// The density the first board is drawn at, guessed before the program runs as the program decides
// it (room::DpiForRoom in frontend/room.h, whose numbers the site's build writes in here): the
// client area as large as the room allows, at the page's device pixel ratio, in dots per inch (96:
// a device pixel for each of the board's own). The site carries it inline in the page, before
// boot.js, which starts the first board's fetches from it; bench/web's page that only fetches
// those files carries it too, as the page of the site it measures has it.
'use strict';
window.poruneFirstDensity = (function() {
  var room = PORUNE_ROOM_NUMBERS;
  var ratio = window.devicePixelRatio || 1;
  var scale =
      Math.max(room.smallestScale, Math.min(innerWidth / room.width, innerHeight / room.height));
  var dpi = Math.min(room.largestDpi,
                     Math.max(room.smallestDpi, Math.floor(room.baseDpi * ratio * scale + 1e-6)));
  return {
    dpi: dpi,
    // The 1x pictures serve 96 dpi, the 2x pictures every other density (where the guess misses,
    // the program fetches what it needs itself).
    suffix: dpi !== room.baseDpi ? '@2x.png' : '.png',
    // Art made from them is needed at every density but 96 and 192.
    rescaled: dpi !== room.baseDpi && dpi !== 2 * room.baseDpi,
  };
})();
