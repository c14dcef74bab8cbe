// Makes the art for a screen density away from the page's main thread, so that a new density (a
// turned phone, a resized window, another screen) never holds the page up. The page sends the
// compiled art module once (answered {ready: true} once it runs, or {error}), then jobs: {job,
// source, picture?, count, logicalWidth, logicalHeight, dpi}, made one after another in the order
// they came. A source's pixels are read once, from the first job that brings its picture (the
// file's bytes as a Blob, decoded here as the page decodes its pictures), and kept. Each job is answered {job, picture} with an ImageBitmap of the made strip (for a strip of
// several pictures also {inverted, cover}: see make()), or {job, error}.
'use strict';

var art = null;   // the module's exports
var sources = {};  // source id -> {at, width, height} in the module's memory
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

// The picture's pixels as RGBA with straight alpha, read as a canvas on the page would read them.
function pixelsOf(picture) {
  var canvas = new OffscreenCanvas(picture.width, picture.height);
  var context = canvas.getContext('2d', {willReadFrequently: true});
  context.drawImage(picture, 0, 0);
  return context.getImageData(0, 0, picture.width, picture.height).data;
}

// Makes a job's art, from the picture decoded here where the job brought its file's bytes.
async function make(message) {
  if (!message.picture) return makeArt(message, null);
  var decoded = await createImageBitmap(message.picture, {premultiplyAlpha: 'none',
                                                          colorSpaceConversion: 'none'});
  try {
    return await makeArt(message, decoded);
  } finally {
    decoded.close();
  }
}

// The job's art, from `decoded` where the job brought bytes, or from the source's pixels kept from
// an earlier job.
async function makeArt(message, decoded) {
  var source = sources[message.source];
  if (decoded) {
    if (source) art.porune_art_free(source.at);
    var pixels = pixelsOf(decoded);
    var at = art.porune_art_alloc(pixels.length);
    if (!at) throw new Error('no memory for the picture');
    new Uint8Array(art.memory.buffer, at, pixels.length).set(pixels);
    source = sources[message.source] = {at: at, width: decoded.width, height: decoded.height};
  }
  if (!source) throw new Error('no picture for source ' + message.source);
  // Picture by picture, each into its place in the strip, in the module's memory. The memory
  // may grow at any call, so it is looked at only after the last one.
  var strip = 0, width = 0, height = 0, cover = 0;
  try {
    for (var index = 0; index < message.count; ++index) {
      if (!art.porune_art_make(source.at, source.width, source.height, message.count, index,
                               message.logicalWidth, message.logicalHeight, message.dpi)) {
        throw new Error('no art for these sizes');
      }
      var each = art.porune_art_width();
      if (!strip) {
        width = each * message.count;
        height = art.porune_art_height();
        strip = art.porune_art_alloc(width * height * 4);
        if (!strip) throw new Error('no memory for the art');
      }
      art.porune_art_place(strip, width, index * each);
    }
    var made = {};
    if (message.count > 1) {
      // A strip of several pictures is the tiles': how each row of each picture covers is made
      // here too (0 where no pixel is opaque, 1 where every one is, 2 otherwise), so that the
      // page's main thread never reads the pixels back to make it.
      cover = art.porune_art_alloc(message.count * height);
      if (!cover) throw new Error('no memory for the art');
      art.porune_art_cover(strip, width, height, message.count, cover);
      made.cover = new Uint8Array(art.memory.buffer, cover, message.count * height).slice();
    }
    // Straight from the module's memory (no copy of it here, and no canvas, whose pixels would
    // cost as much again), which nothing else touches until the bitmap is made.
    made.picture = await createImageBitmap(imageAt(strip, width, height));
    if (message.count > 1) {
      // Then the same strip with every colour inverted (the tiles' selected look where they are
      // opaque), in the strip's own memory.
      art.porune_art_invert(strip, width * height, strip);
      made.inverted = await createImageBitmap(imageAt(strip, width, height));
    }
    return made;
  } finally {
    [strip, cover].forEach(function(at) { if (at) art.porune_art_free(at); });
  }
}

// The `width` x `height` RGBA pixels at `at` in the module's memory, as ImageData over them.
function imageAt(at, width, height) {
  return new ImageData(new Uint8ClampedArray(art.memory.buffer, at, width * height * 4), width,
                       height);
}

// A worker's first canvas read costs a while: paid as the worker starts, while the module and the
// pictures are still on their way.
pixelsOf(new OffscreenCanvas(1, 1));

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
  // picture that the next ones are made from.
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
