// The files the game's first board needs at ratio 1, and nothing else: served beside the game's
// own files, it fetches them all at once as the game's page does, compiles the program, decodes
// the pictures and both sounds, loads the painter's script, and fills the canvas once all of that
// is done. No program runs and no board is drawn: what it takes is what any page that must have
// these files pays, on this machine, before it can show the board.
'use strict';
(function() {
  const picture = (url) => fetch(url).then((response) => response.blob()).then((blob) =>
    createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'}));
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
    picture('haipic.png'), picture('frame_h.png'), picture('frame_v.png'),
    sound('bad.wav'), sound('ok.wav'),
    script('painter.js'),
    parsed,
  ]).then(() => {
    document.getElementById('client').getContext('2d', {alpha: false}).fillRect(0, 0, 712, 440);
  });
})();
