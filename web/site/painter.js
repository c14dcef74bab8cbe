// Draws the game's client canvas from the commands canvas.js records, in the same order on every
// path. Where the browser can hand a canvas to a worker, this file runs as that worker (boot.js
// starts it): a worker's canvas reaches the screen from the worker, so neither the drawing nor the
// copy of a screen-sized canvas to the compositor holds the page up, and a turned phone or a
// resized window redraws while the page stays free. Elsewhere the page loads it as a script and
// draws with it itself.
//
// The worker says {up: true} as it starts; the page then hands it the canvas ({canvas}, an
// OffscreenCanvas from transferControlToOffscreen) and sends batches: {painted, images: [[id,
// image], ...], forget: [id, ...], commands}, with pictures named by id. Each batch is answered
// {painted, width, whole, at}: its number, the canvas's width, whether it sized the canvas (the
// start of a whole drawing), and when the worker began drawing it (ms since the epoch, as
// performance.timeOrigin + performance.now()). {read} is answered {read, image}: the canvas's
// pixels as ImageData.
'use strict';

// A painter for `canvas`, whose commands name their pictures through `imageOf`. Each command is a
// method (called directly where the page draws the canvas itself), or as recorded, an array of
// its name and arguments, through apply().
function porunePainter(canvas, imageOf) {
  var context = null;
  // The context is asked for once (Firefox refuses a second request for a worker's canvas);
  // every sizing resets its state, so its smoothing is set again after each.
  var contextOf = function() {
    if (!context) context = canvas.getContext('2d', {alpha: false});
    context.imageSmoothingEnabled = false;
  };
  var painter = {
    // Sized (anew: also at its size, which ends its clip) for a whole drawing.
    size: function(width, height, anew) {
      if (anew || canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      contextOf();
    },
    // Sized ahead of the first board, its pixels made now.
    ready: function(width, height) {
      canvas.width = width;
      canvas.height = height;
      contextOf();
      context.clearRect(0, 0, 1, 1);
    },
    picture: function(image, left, top) {
      context.drawImage(imageOf(image), left, top);
    },
    part: function(image, sourceLeft, sourceTop, width, height, left, top) {
      context.drawImage(imageOf(image), sourceLeft, sourceTop, width, height, left, top, width,
                        height);
    },
    clip: function(left, top, width, height) {
      context.beginPath();
      context.rect(left, top, width, height);
      context.clip();
    },
    fill: function(colour, left, top, width, height) {
      context.fillStyle = colour;
      context.fillRect(left, top, width, height);
    },
    invert: function(left, top, width, height) {
      context.globalCompositeOperation = 'difference';
      context.fillStyle = '#fff';
      context.fillRect(left, top, width, height);
      context.globalCompositeOperation = 'source-over';
    },
    // A recorded command; returns whether it sized the canvas.
    apply: function(command) {
      var name = command[0];
      if (!/^(size|ready|picture|part|clip|fill|invert)$/.test(name)) {
        throw new Error('no such drawing command: ' + name);
      }
      painter[name](command[1], command[2], command[3], command[4], command[5], command[6],
                    command[7]);
      return name === 'size';
    },
    read: function() {
      if (!context) contextOf();
      return context.getImageData(0, 0, canvas.width, canvas.height);
    },
    width: function() { return canvas.width; },
  };
  return painter;
}

if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) (function() {
  var painter = null;
  var images = new Map();  // id -> an ImageBitmap, or a canvas holding pixels the page sent
  self.onmessage = function(event) {
    var message = event.data;
    if (message.canvas) {
      painter = porunePainter(message.canvas, function(id) { return images.get(id); });
      return;
    }
    if (message.read !== undefined) {
      postMessage({read: message.read, image: painter.read()});
      return;
    }
    message.forget.forEach(function(id) {
      var image = images.get(id);
      if (image && image.close) image.close();
      images.delete(id);
    });
    message.images.forEach(function(entry) {
      var image = entry[1];
      if (image instanceof ImageData) {  // a picture the page made from pixels of its own
        var held = new OffscreenCanvas(image.width, image.height);
        held.getContext('2d').putImageData(image, 0, 0);
        image = held;
      }
      images.set(entry[0], image);
    });
    var whole = false, at = performance.timeOrigin + performance.now();
    message.commands.forEach(function(command) { whole = painter.apply(command) || whole; });
    postMessage({painted: message.painted, width: painter.width(), whole: whole, at: at});
  };
  postMessage({up: true});
})();
