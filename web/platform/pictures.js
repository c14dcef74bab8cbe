// Pictures in numbered slots: fetched and decoded once, read, written, and the twins that opaque
// parts are drawn from. Serves page.h's porune_picture_load, porune_picture_fetch,
// porune_picture_ready, porune_picture_known, porune_picture_width, porune_picture_height,
// porune_picture_release, porune_picture_read, porune_picture_cover, porune_picture_write,
// porune_picture_drop and porune_board_prepare. Art made by the worker arrives here through
// Pictures.hold() (art.js).
'use strict';

mergeInto(LibraryManager.library, {
  $Pictures__deps: ['$Canvas', '$Art'],
  $Pictures: {
    pictures: [],      // slot -> an ImageBitmap, a canvas, or what Canvas.keep() kept of a bitmap
    twinPictures: [],  // slot -> {from: picture, images: [as it is, inverted]}
    covers: [],        // slot -> {from: picture, rows}: the rows' cover that the art worker made
    preparing: -1,     // the slot whose twins porune_board_prepare() last asked for
    loading: [],       // slot -> the promise of its fetch and decode
    urls: [],          // slot -> the file it is fetched from
    sizes: [],         // slot -> {width, height} of a fetched picture, kept when it is let go

    get: function(slot) { return Pictures.pictures[slot]; },
    url: function(slot) { return Pictures.urls[slot]; },
    // Fetches and decodes picture `slot` once (boot.js may have begun it); the promise tells
    // whether it arrived.
    load: function(slot, url) {
      Pictures.urls[slot] = url;
      if (!Pictures.loading[slot]) {
        Pictures.loading[slot] = window.poruneLoad.picture(url).then(function(bitmap) {
          Pictures.pictures[slot] = bitmap;
          Pictures.sizes[slot] = {width: bitmap.width, height: bitmap.height};
          return true;
        }, function(error) {
          console.warn(error.message);
          Pictures.loading[slot] = null;  // a later call tries again
          return false;
        });
      }
      return Pictures.loading[slot];
    },
    // Keeps art that the worker made as picture `slot`, with its twins and rows' cover where it
    // made them too.
    hold: function(slot, picture, inverted, cover) {
      Pictures.pictures[slot] = picture;
      if (inverted) {
        Pictures.twinPictures[slot] = {from: picture, images: [picture, inverted]};
        Pictures.covers[slot] = {from: picture, rows: cover};
      }
    },
    // Gives picture `slot` up; a job making it is superseded.
    drop: function(slot) {
      Pictures.letGo(slot);
      Pictures.covers[slot] = null;
      Art.supersede(slot);
    },
    // Lets fetched picture `slot` go, keeping its size; a later load decodes it again from its
    // bytes, which stay fetched.
    release: function(slot) {
      if (!Pictures.pictures[slot]) return;
      Pictures.letGo(slot);
      Pictures.loading[slot] = null;
      window.poruneLoad.forgetPicture(Pictures.urls[slot]);
    },
    // Lets picture `slot` and its twins go, the painter's copies with them.
    letGo: function(slot) {
      Canvas.flush();
      var picture = Pictures.pictures[slot], twins = Pictures.twinPictures[slot];
      if (twins && twins.from === picture) {
        twins.images.forEach(function(image) {
          if (image !== picture) Canvas.release(image);
        });
      }
      if (picture) Canvas.release(picture);
      Pictures.twinPictures[slot] = null;
      Pictures.pictures[slot] = null;
    },
    // Picture `slot` as it is and with every opaque pixel's colour inverted, each as a bitmap
    // ready to be drawn, made once for each picture: [as it is, inverted]. Drawing part of a
    // canvas costs a snapshot of the whole of it on some engines, and part of a picture decoded
    // without premultiplied alpha a conversion of it: these cost neither.
    twins: function(slot) {
      var picture = Pictures.pictures[slot], kept = Pictures.twinPictures[slot];
      if (kept && kept.from === picture) return kept.images;
      var images = [false, true].map(function(inverted) {
        var canvas;
        if (typeof OffscreenCanvas !== 'undefined') {
          canvas = new OffscreenCanvas(picture.width, picture.height);
        } else {
          canvas = document.createElement('canvas');
          canvas.width = picture.width;
          canvas.height = picture.height;
        }
        var context = canvas.getContext('2d');
        context.drawImage(picture, 0, 0);
        if (inverted) {
          context.globalCompositeOperation = 'difference';
          context.fillStyle = '#fff';
          context.fillRect(0, 0, canvas.width, canvas.height);
          context.globalCompositeOperation = 'destination-in';
          context.drawImage(picture, 0, 0);
        }
        return canvas.transferToImageBitmap ? canvas.transferToImageBitmap() : canvas;
      });
      Pictures.twinPictures[slot] = {from: picture, images: images};
      return images;
    },
    // A picture's pixels, through a canvas.
    pixels: function(slot) {
      var picture = Pictures.pictures[slot];
      var canvas = document.createElement('canvas');
      canvas.width = picture.width;
      canvas.height = picture.height;
      var context = canvas.getContext('2d', {willReadFrequently: true});
      context.drawImage(picture, 0, 0);
      return context.getImageData(0, 0, picture.width, picture.height).data;
    },
  },

  porune_picture_load__deps: ['$Pictures'],
  porune_picture_load: function(slot, url) {
    url = UTF8ToString(url);
    return Asyncify.handleAsync(async function() {
      return (await Pictures.load(slot, url)) ? 1 : 0;
    });
  },

  porune_picture_fetch__deps: ['$Pictures'],
  porune_picture_fetch: function(slot, url) {
    Pictures.load(slot, UTF8ToString(url)).then(function(arrived) {
      if (arrived) _porune_art_arrived();
    });
  },

  porune_picture_ready__deps: ['$Pictures'],
  porune_picture_ready: function(slot) { return Pictures.pictures[slot] ? 1 : 0; },

  porune_picture_known__deps: ['$Pictures'],
  porune_picture_known: function(slot) {
    return Pictures.pictures[slot] || Pictures.sizes[slot] ? 1 : 0;
  },

  porune_picture_width__deps: ['$Pictures'],
  porune_picture_width: function(slot) {
    return (Pictures.pictures[slot] || Pictures.sizes[slot]).width;
  },

  porune_picture_height__deps: ['$Pictures'],
  porune_picture_height: function(slot) {
    return (Pictures.pictures[slot] || Pictures.sizes[slot]).height;
  },

  porune_picture_release__deps: ['$Pictures'],
  porune_picture_release: function(slot) { Pictures.release(slot); },

  porune_picture_read__deps: ['$Pictures'],
  porune_picture_read: function(slot, rgba) {
    HEAPU8.set(Pictures.pixels(slot), rgba);
  },

  porune_picture_cover__deps: ['$Pictures'],
  porune_picture_cover: function(slot, count, cover) {
    var picture = Pictures.pictures[slot], kept = Pictures.covers[slot];
    if (!kept || kept.from !== picture || kept.rows.length !== count * picture.height) return 0;
    HEAPU8.set(kept.rows, cover);
    return 1;
  },

  porune_picture_write__deps: ['$Pictures'],
  porune_picture_write: function(slot, rgba, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var pixels = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)),
                               width, height);
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    Pictures.pictures[slot] = canvas;
  },

  porune_picture_drop__deps: ['$Pictures'],
  porune_picture_drop: function(slot) { Pictures.drop(slot); },

  porune_board_prepare__deps: ['$Pictures'],
  porune_board_prepare: function(slot) {
    var idle = window.requestIdleCallback || function(run) { return setTimeout(run, 0); };
    // The last strip asked for alone: one put off the board meanwhile (a grown board's first,
    // drawn with the pictures as fetched until its own art came) costs no twins.
    Pictures.preparing = slot;
    idle(function() {
      if (Pictures.preparing !== slot) return;
      if (Pictures.pictures[slot]) Pictures.twins(slot);
      _porune_board_prepared();
    });
  },
});
