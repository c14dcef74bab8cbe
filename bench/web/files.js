// The files the game's first board needs, and nothing else: served beside the game's own files,
// it fetches them all at once as the game's page does, compiles the program, decodes the
// pictures for the page's density and both sounds, loads the painter's script and, where the
// game makes art from the 2x pictures (a density other than 1x and 2x: the board as large as the
// room allows), the art module and its worker's script, and fills the canvas once all of that is done.
// No program runs and no board is drawn: what it takes is what any page that must have these
// files pays, on this machine, before it can show the board. measuring.mjs puts it inside the
// blank page as files.html, as the game's page carries its own start-up script, so that it costs
// no request.
'use strict';
(function() {
  // The density the game draws its first board at, as the page of the site measured guesses it
  // (its first_density.js, which files.html carries before this script).
  const {suffix, rescaled} = window.poruneFirstDensity;
  const picture = (stem) => fetch(stem + suffix).then((response) => response.blob())
      .then((blob) => createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'}));
  const decoder = new OfflineAudioContext(1, 1, 44100);
  const sound = (url) => fetch(url).then((response) => response.arrayBuffer()).then((bytes) =>
    decoder.decodeAudioData(bytes));
  const script = (url) => new Promise((resolve, reject) => {
    const element = document.createElement('script');
    element.src = url;
    element.onload = resolve;
    element.onerror = reject;
    document.head.appendChild(element);
  });
  const parsed = new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve));
  Promise.all([
    WebAssembly.compileStreaming(fetch('porune.wasm')),
    fetch('porune.js').then((response) => response.text()),
    picture('haipic'), picture('frame_h'), picture('frame_v'),
    sound('bad.wav'), sound('ok.wav'),
    script('painter.js'),
    rescaled && WebAssembly.compileStreaming(fetch('porune_art.wasm')),
    rescaled && fetch('art_worker.js').then((response) => response.text()),
    parsed,
  ]).then(() => {
    const canvas = document.getElementById('client');
    canvas.getContext('2d', {alpha: false}).fillRect(0, 0, canvas.width, canvas.height);
  });
})();
