// The client canvas and its painter. Serves page.h's porune_art_on_show, porune_client_size,
// porune_client_ready, porune_client_picture, porune_client_css, porune_client_clip, porune_board_fill,
// porune_board_picture, porune_board_opaque and porune_board_invert, and gives the page's own
// checks window.poruneReadClient(). It keeps the canvas on whole device pixels (Canvas.place).
//
// The canvas is drawn by boot.js's painter (painter.js), in a worker where the browser can hand it
// one: every drawing is recorded as a command and goes to the painter in one batch at the end of
// the task (at once where the page draws the canvas itself). Pictures go to a worker once each,
// named by id from then on. What this room trades with the painter worker (boot.js hands it the
// canvas first):
//   to it     {painted, images: [[id, ImageBitmap or ImageData], ...], forget: [id, ...],
//             commands: [[name, args...], ...]}   a batch, its pictures named by id
//             {read}                              asks for the canvas's pixels
//   from it   {read, image}                       the pixels asked for, as ImageData
//             (its answers to batches, {painted, width, whole, at}, are for the measures)
'use strict';

mergeInto(LibraryManager.library, {
  $Canvas: {
    client: null,       // the client canvas, once sized for the board
    painter: null,      // {worker} or {local: painter} once boot.js has one
    batch: [], painted: 0, imageIds: null, nextImage: 1, forget: [], reads: {}, nextRead: 0,
    moving: [],
    readied: false,  // the client canvas sized ahead of the first board, and not since
    device: null,    // {width, height}: the canvas's own pixels, as last sized
    seen: null,      // the device-pixel box the browser last gave the canvas, where it tells it
    observer: null,  // the ResizeObserver that tells it

    // Places the canvas on whole device pixels, so that the browser shows its pixels as they are
    // rather than resampled: its top-left corner is nudged onto the device grid (the room centres
    // it, which may put it between two device pixels), and its CSS size, the device size over the
    // ratio, then ends on the grid too. Where the browser tells the device-pixel box it gives the
    // canvas (ResizeObserver's device-pixel-content-box) and that box still differs from the
    // canvas's pixels by a rounding, the CSS size is corrected by the difference. A canvas shown at another
    // size than its pixels on purpose (drawn at a smaller density until its art is made) is
    // placed the same, and left at its size.
    place: function() {
      var client = Canvas.element(), ratio = window.devicePixelRatio || 1;
      client.style.position = 'relative';
      client.style.left = client.style.top = '0px';
      var box = client.getBoundingClientRect();
      var nudge = function(at) { return (Math.round(at * ratio) - at * ratio) / ratio; };
      client.style.left = nudge(box.left) + 'px';
      client.style.top = nudge(box.top) + 'px';
      var seen = Canvas.seen, device = Canvas.device;
      // Only a box told for the canvas's present CSS size and ratio says how far it is off.
      if (!seen || !device || seen.ratio !== ratio || Math.abs(seen.cssWidth - box.width) > 0.01 ||
          Math.abs(seen.cssHeight - box.height) > 0.01) {
        return;
      }
      var oneToOne = function(css, pixels) { return Math.abs(css * ratio - pixels) < 1.5; };
      if (!oneToOne(box.width, device.width) || !oneToOne(box.height, device.height)) return;
      // A rounding is a pixel or two; a box further off is not in device pixels (Chromium under
      // an emulated device scale tells it in CSS pixels) and says nothing.
      if (Math.abs(seen.width - device.width) > 2 || Math.abs(seen.height - device.height) > 2) return;
      if (seen.width !== device.width) {
        client.style.width = box.width + (device.width - seen.width) / ratio + 'px';
      }
      if (seen.height !== device.height) {
        client.style.height = box.height + (device.height - seen.height) / ratio + 'px';
      }
    },
    // Sets the canvas's CSS size for `width` x `height` own pixels, and places it.
    show: function(width, height, cssWidth, cssHeight) {
      var client = Canvas.element();
      if (width) Canvas.device = {width: width, height: height};
      client.style.width = cssWidth + 'px';
      client.style.height = cssHeight + 'px';
      Canvas.watch();
      Canvas.place();
    },
    // Starts telling the canvas's device-pixel box, where the browser can, and placing it anew as
    // the room changes around it.
    watch: function() {
      if (Canvas.observer !== null) return;
      Canvas.observer = false;
      window.addEventListener('resize', Canvas.place);
      if (typeof ResizeObserver === 'undefined') return;
      // Placed in a task of its own, after the observers' round: a change of layout inside it
      // would have the browser report a loop. A message to itself is never held back, unlike a
      // timer or an animation frame.
      var channel = new MessageChannel(), pending = false;
      channel.port1.onmessage = function() {
        pending = false;
        Canvas.place();
      };
      var placeSoon = function() {
        if (!pending) channel.port2.postMessage(null);
        pending = true;
      };
      // The lines below the board move it as they show or hide.
      var lines = new ResizeObserver(placeSoon);
      ['turn', 'silent'].forEach(function(id) {
        var line = document.getElementById(id);
        if (line) lines.observe(line);
      });
      var observer = new ResizeObserver(function(entries) {
        var box = entries[0].devicePixelContentBoxSize;
        if (!box || !box[0]) return;
        var seen = {width: box[0].inlineSize, height: box[0].blockSize,
                    ratio: window.devicePixelRatio || 1,
                    cssWidth: entries[0].contentRect.width, cssHeight: entries[0].contentRect.height};
        var was = Canvas.seen;
        Canvas.seen = seen;
        if (!was || was.width !== seen.width || was.height !== seen.height) placeSoon();
      });
      try {
        observer.observe(Canvas.element(), {box: 'device-pixel-content-box'});
        Canvas.observer = observer;
      } catch (error) {  // an engine without that box: the rounding alone places the canvas
        observer.disconnect();
      }
    },

    // The client canvas's element, and its place in the viewport.
    element: function() { return document.getElementById('client'); },
    box: function() { return Canvas.element().getBoundingClientRect(); },
    // Draws, or records, command `name` (a method of painter.js's painter) with its arguments.
    paint: function(name, a, b, c, d, e, f, g) {
      if (Canvas.painter && Canvas.painter.local) {
        return Canvas.painter.local[name](a, b, c, d, e, f, g);
      }
      Canvas.batch.push([name, a, b, c, d, e, f, g]);
      if (Canvas.batch.length === 1) queueMicrotask(Canvas.flush);
    },
    // Hands the recorded drawing to the painter, once there is one.
    flush: function() {
      var painter = Canvas.painter;
      if (!painter || !Canvas.batch.length) return;
      var commands = Canvas.batch;
      Canvas.batch = [];
      if (painter.local) {
        commands.forEach(function(command) { painter.local.apply(command); });
        return;
      }
      // Bitmaps that the art worker made go to the painter as they are (moved, not copied).
      var images = Canvas.moving, moved = images.map(function(entry) { return entry[1]; });
      Canvas.moving = [];
      commands.forEach(function(command) {
        if (command[0] !== 'picture' && command[0] !== 'part') return;
        var image = command[1], id = Canvas.imageIds.get(image);
        if (!id) {
          id = Canvas.nextImage++;
          Canvas.imageIds.set(image, id);
          // A bitmap is copied to the worker; a canvas (art made here) goes as its pixels.
          images.push([id, typeof ImageBitmap !== 'undefined' && image instanceof ImageBitmap
                               ? image
                               : image.getContext('2d').getImageData(0, 0, image.width,
                                                                     image.height)]);
        }
        command[1] = id;
      });
      painter.worker.postMessage({painted: ++Canvas.painted, images: images,
                                  forget: Canvas.forget, commands: commands}, moved);
      Canvas.forget = [];
    },
    // Starts the painter on the first drawing; the drawing waits for it.
    startPainter: function() {
      if (Canvas.imageIds) return;
      Canvas.imageIds = new Map();
      window.poruneLoad.painter().then(function(painter) {
        if (painter.local) {
          var named = function(image) { return image; };  // here pictures are drawn as they are
          painter = {local: painter.local(Canvas.element(), named)};
        } else {
          painter.worker.onmessage = function(event) {
            var answer = event.data;
            if (answer.read === undefined) return;
            Canvas.reads[answer.read](answer.image);
            delete Canvas.reads[answer.read];
          };
        }
        Canvas.painter = painter;
        Canvas.flush();
      });
    },
    // Resolves to the client canvas's pixels as drawn so far (ImageData): the page's own checks
    // read them here, as a canvas drawn by a worker can be read only there.
    readClient: function() {
      Canvas.startPainter();
      // Runs after startPainter's own handler, which was registered first.
      return window.poruneLoad.painter().then(function() {
        Canvas.flush();
        if (Canvas.painter.local) return Canvas.painter.local.read();
        return new Promise(function(resolve) {
          var id = ++Canvas.nextRead;
          Canvas.reads[id] = resolve;
          Canvas.painter.worker.postMessage({read: id});
        });
      });
    },
    // What the page keeps of a bitmap that the art worker made, for `painter` (what
    // window.poruneLoad.painter() gave): where a worker paints, the bitmap is moved to it with
    // the next batch, and the page keeps its size under its id (copying a bitmap to a worker
    // costs far more than moving it).
    keep: function(painter, image) {
      if (!painter.worker) return image;
      Canvas.startPainter();
      var id = Canvas.nextImage++, kept = {width: image.width, height: image.height};
      Canvas.moving.push([id, image]);
      Canvas.imageIds.set(kept, id);
      return kept;
    },
    // Lets an image go: the painter's copy with it.
    release: function(image) {
      var id = Canvas.imageIds && Canvas.imageIds.get(image);
      if (id) {
        var moving = Canvas.moving.findIndex(function(entry) { return entry[0] === id; });
        if (moving >= 0) Canvas.moving.splice(moving, 1)[0][1].close();
        else Canvas.forget.push(id);
        Canvas.imageIds.delete(image);
      }
      // A batch not yet sent may still draw it: it is then left to be collected.
      if (image.close && !Canvas.batch.some(function(command) { return command[1] === image; })) {
        image.close();
      }
    },
  },

  $Canvas__postset: 'window.poruneReadClient = function() { return Canvas.readClient(); };',

  porune_client_size__deps: ['$Canvas'],
  porune_client_size: function(width, height, cssWidth, cssHeight) {
    if (!Canvas.client) Canvas.client = Canvas.element();
    Canvas.startPainter();
    // A canvas readied at this size keeps the pixels it has paid for; any other is sized anew,
    // which also ends its clip.
    Canvas.paint('size', width, height, !Canvas.readied);
    Canvas.readied = false;
    Canvas.show(width, height, cssWidth, cssHeight);
    Canvas.client.style.visibility = '';
  },

  porune_client_ready__deps: ['$Canvas'],
  porune_client_ready: function(width, height, cssWidth, cssHeight) {
    // In a task of its own, so that the page's other work comes in between.
    setTimeout(function() {
      if (Canvas.client) return;  // sized for the board already
      var client = Canvas.element();
      Canvas.startPainter();
      Canvas.paint('ready', width, height);
      client.style.visibility = 'hidden';
      Canvas.show(width, height, cssWidth, cssHeight);
      Canvas.readied = true;
    });
  },

  porune_art_on_show__deps: ['$Canvas'],
  porune_art_on_show: function(own) {
    Canvas.element().dataset.art = own ? 'own' : 'smaller';
  },

  porune_client_picture__deps: ['$Canvas', '$Pictures'],
  porune_client_picture: function(slot, left, top) {
    Canvas.paint('picture', Pictures.get(slot), left, top);
  },

  porune_client_clip__deps: ['$Canvas'],
  porune_client_clip: function(left, top, width, height) {
    Canvas.paint('clip', left, top, width, height);
  },

  porune_client_css__deps: ['$Canvas'],
  porune_client_css: function(cssWidth, cssHeight) {
    Canvas.show(0, 0, cssWidth, cssHeight);
  },

  porune_board_fill__deps: ['$Canvas'],
  porune_board_fill: function(r, g, b, left, top, width, height) {
    Canvas.paint('fill', 'rgb(' + r + ',' + g + ',' + b + ')', left, top, width, height);
  },

  porune_board_picture__deps: ['$Canvas', '$Pictures'],
  porune_board_picture: function(slot, sourceLeft, sourceTop, width, height, left, top) {
    Canvas.paint('part', Pictures.get(slot), sourceLeft, sourceTop, width, height, left, top);
  },

  porune_board_opaque__deps: ['$Canvas', '$Pictures'],
  porune_board_opaque: function(slot, sourceLeft, sourceTop, width, height, left, top, inverted) {
    Canvas.paint('part', Pictures.twins(slot)[inverted ? 1 : 0], sourceLeft, sourceTop, width,
                 height, left, top);
  },

  porune_board_invert__deps: ['$Canvas'],
  porune_board_invert: function(left, top, width, height) {
    Canvas.paint('invert', left, top, width, height);
  },
});
