// The baseline page: a canvas of the game's size (as large as the room allows), filled once as soon as the page is ready and
// again, fitted to the new room, whenever the viewport changes; with ?timer, a 30 ms timer that
// does nothing.
'use strict';
const canvas = document.getElementById('client');
function fill() {
  const ratio = window.devicePixelRatio || 1;
  const shrink = Math.max(0.25, Math.min(innerWidth / 712, innerHeight / 440));
  const width = Math.round(712 * shrink * ratio), height = Math.round(440 * shrink * ratio);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
  }
  const context = canvas.getContext('2d', {alpha: false});
  context.fillStyle = 'rgb(0,80,0)';
  context.fillRect(0, 0, width, height);
}
fill();
window.addEventListener('resize', fill);
if (location.search.includes('timer')) setInterval(function() {}, 30);
