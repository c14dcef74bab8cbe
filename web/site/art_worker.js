// Makes the art for a screen density away from the page's main thread, so that a new density (a
// turned phone, a resized window, another screen) never holds the page up. The page sends the
// compiled art module once (answered {ready: true} once it runs, or {error}), then jobs: {job,
// source, picture?, count, logicalWidth, logicalHeight, dpi}, made one after another in the order
// they came. The first job for a source brings its file's bytes (a Blob, kept here: its data stays
// with the browser, not in this page's memory). The source is decoded here as the page decodes its
// pictures when a job needs it, and let go once no job that came needs it any more. Each job is
// answered {job, picture} with an ImageBitmap of the made strip (for a strip of several pictures
// also {inverted, cover}: see makeArt()), or {job, error}.
'use strict';

var art = null;   // the module's exports
var sources = {};  // source id -> {bytes, jobs: how many that came need it, decoded?: canvasOf()}
var ready = null;  // resolves once the module runs
var turn = Promise.resolve();  // the last job's making

function start(module) {
  ready = WebAssembly.instantiate(module, {
    env: {emscripten_notify_memory_growth: function() {}},
    wasi_snapshot_preview1: {proc_exit: function(code) {
      throw new Error('the art module stopped (' + code + ')');
    }},
  }).then(function(instance) {
    art = instance.exports;
    art._initialize();
  });
}

// The source's picture on a canvas, as a canvas on the page would read it: drawn whole, once (a
// part of a picture decoded without premultiplied alpha would have the whole of it converted at
// each drawing).
function canvasOf(picture) {
  var canvas = new OffscreenCanvas(picture.width, picture.height);
  var context = canvas.getContext('2d', {willReadFrequently: true});
  context.drawImage(picture, 0, 0);
  return {width: canvas.width, height: canvas.height, canvas: canvas, context: context};
}

// Reads picture `index` of the strip of `count` pictures on `source` (what canvasOf() gave) as
// RGBA with straight alpha into the module's memory at `at`: one picture at a time, so that the
// module's memory never holds a whole source beside the strip made from it.
function readPicture(source, count, index, at) {
  var width = source.width / count | 0;
  var pixels = source.context.getImageData(index * width, 0, width, source.height).data;
  new Uint8Array(art.memory.buffer, at, pixels.length).set(pixels);
}

// The source's picture on a canvas, decoded from its bytes where no job before this one left it.
function decodedSource(message) {
  var source = sources[message.source];
  if (!source || !source.bytes) throw new Error('no picture for source ' + message.source);
  if (!source.decoded) {
    source.decoded = createImageBitmap(source.bytes, {premultiplyAlpha: 'none',
                                                      colorSpaceConversion: 'none'})
        .then(function(picture) {
          try {
            return canvasOf(picture);
          } finally {
            picture.close();
          }
        });
  }
  return source.decoded;
}

// Makes a job's art, then lets its source's picture go (its canvas's pixels at once) unless a
// job that came since needs it.
async function make(message) {
  try {
    return await makeArt(message, await decodedSource(message));
  } finally {
    var source = sources[message.source];
    if (source && --source.jobs === 0 && source.decoded) {
      var decoded = source.decoded;
      source.decoded = null;
      decoded.then(function(picture) { picture.canvas.width = picture.canvas.height = 0; },
                   function() {});
    }
  }
}

// The job's art, from the source's picture `decoded` (what canvasOf() gave).
async function makeArt(message, decoded) {
  var count = message.count, from = decoded.width / count | 0;
  // Picture by picture, each into its place in the strip, in the module's memory. The memory
  // may grow at any call, so it is looked at only after the last one.
  var picture = 0, strip = 0, width = 0, height = 0, cover = 0;
  try {
    picture = art.porune_art_alloc(from * decoded.height * 4);
    if (!picture) throw new Error('no memory for the picture');
    for (var index = 0; index < count; ++index) {
      readPicture(decoded, count, index, picture);
      if (!art.porune_art_make(picture, from, decoded.height, 1, 0, message.logicalWidth,
                               message.logicalHeight, message.dpi)) {
        throw new Error('no art for these sizes');
      }
      var each = art.porune_art_width();
      if (!strip) {
        width = each * count;
        height = art.porune_art_height();
        strip = art.porune_art_alloc(width * height * 4);
        if (!strip) throw new Error('no memory for the art');
      }
      art.porune_art_place(strip, width, index * each);
    }
    art.porune_art_free(picture);
    picture = 0;
    var made = {};
    if (count > 1) {
      // A strip of several pictures is the tiles': how each row of each picture covers is made
      // here too (0 where no pixel is opaque, 1 where every one is, 2 otherwise), so that the
      // page's main thread never reads the pixels back to make it.
      cover = art.porune_art_alloc(count * height);
      if (!cover) throw new Error('no memory for the art');
      art.porune_art_cover(strip, width, height, count, cover);
      made.cover = new Uint8Array(art.memory.buffer, cover, count * height).slice();
    }
    // Straight from the module's memory (no copy of it here, and no canvas, whose pixels would
    // cost as much again), which nothing else touches until the bitmap is made.
    made.picture = await createImageBitmap(imageAt(strip, width, height));
    if (count > 1) {
      // Then the same strip with every colour inverted (the tiles' selected look where they are
      // opaque), in the strip's own memory.
      art.porune_art_invert(strip, width * height, strip);
      made.inverted = await createImageBitmap(imageAt(strip, width, height));
    }
    return made;
  } finally {
    [picture, strip, cover].forEach(function(at) { if (at) art.porune_art_free(at); });
  }
}

// The `width` x `height` RGBA pixels at `at` in the module's memory, as ImageData over them.
function imageAt(at, width, height) {
  return new ImageData(new Uint8ClampedArray(art.memory.buffer, at, width * height * 4), width,
                       height);
}

// A worker's first canvas read costs a while: paid as the worker starts, while the module and the
// pictures are still on their way.
new OffscreenCanvas(1, 1).getContext('2d', {willReadFrequently: true}).getImageData(0, 0, 1, 1);

self.onmessage = function(event) {
  var message = event.data;
  if (message.module) {
    start(message.module);
    ready.then(function() {
      self.postMessage({ready: true});
    }, function(error) {
      self.postMessage({error: String(error && error.message || error)});
    });
    return;
  }
  // Jobs are made in the order they came, each after the one before: a job may bring the
  // picture that the next ones are made from. Its source is kept decoded until it is made.
  var source = sources[message.source] = sources[message.source] || {bytes: null, jobs: 0,
                                                                     decoded: null};
  if (message.picture) source.bytes = message.picture;
  ++source.jobs;
  turn = turn.then(function() {
    return ready;
  }).then(function() {
    return make(message);
  }).then(function(made) {
    var answer = {job: message.job, picture: made.picture};
    var moved = [made.picture];
    if (made.inverted) {
      answer.inverted = made.inverted;
      answer.cover = made.cover;
      moved.push(made.inverted, made.cover.buffer);
    }
    self.postMessage(answer, moved);
  }).catch(function(error) {
    self.postMessage({job: message.job, error: String(error && error.message || error)});
  });
};
