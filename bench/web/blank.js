// The baseline page: a canvas of the game's size, filled once as soon as the page is ready, and,
// with ?timer, a 30 ms timer that does nothing.
'use strict';
const context = document.getElementById('client').getContext('2d', {alpha: false});
context.fillStyle = 'rgb(0,80,0)';
context.fillRect(0, 0, 712, 440);
if (location.search.includes('timer')) setInterval(function() {}, 30);
