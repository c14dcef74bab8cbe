// Start-up of the page around the game: the program itself starts in porune.js, which this script
// precedes. The site carries it inline in the page (make_site.cmake), so that it runs as soon as
// the page is parsed, with no request for it first. Everything the first board needs starts here at
// once and is decoded while the program compiles: the program (compiled once its bytes are in,
// then handed to porune.js), the pictures for the page's density, both sounds, the painter that draws the
// game's canvas (painter.js) and, where the density asks for art made from the 2x pictures, the
// worker that makes it. The program takes them through window.poruneLoad, which fetches each
// file once (a failed picture is fetched again when asked again). The pictures have no preload
// links: Chromium was seen to cancel such a preload (one with a media query) while it loaded,
// failing the fetch that had taken it over.
'use strict';

(function() {
  var kept = {};
  function once(key, load) {
    if (!kept[key]) kept[key] = load();
    return kept[key];
  }
  // A WebAssembly module compiled once its bytes are in. Compiled as it arrives instead, its
  // decoding would take the page's thread in pieces as the bytes come; this way it is done
  // elsewhere, and the browser compiles each function when it is first called in any case.
  function compile(url) {
    return fetch(url).then(function(response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function(bytes) { return WebAssembly.compile(bytes); });
  }

  // Resolves to `value` in a task of its own, after what the browser already has waiting. A
  // message to itself, unlike a timer, is never held back.
  function nextTask(value) {
    return new Promise(function(resolve) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function() { resolve(value); };
      channel.port2.postMessage(null);
    });
  }

  // What stops the game is said in the page's error box, in place of the game: what failed and
  // what the player can do. The first failure is the one told.
  var failed = false;
  function fail(text) {
    if (failed) return;
    failed = true;
    console.warn(text.replace(/\n+/g, ' '));
    parsed.then(function() {
      document.getElementById('game').hidden = true;
      document.getElementById('menu').hidden = true;
      var box = document.getElementById('error');
      box.textContent = text;
      box.hidden = false;
    });
  }
  var PROGRAM = 'ゲームのプログラムを読み込めません。\n' +
                'ページを再読み込みしてください。直らないときは、サイトのファイルがそろっていない' +
                'おそれがあります。';
  var NO_WASM = 'このブラウザーでは WebAssembly が使えないため、ゲームを動かせません。\n' +
                'WebAssembly を有効にするか、別のブラウザーで開いてください。';
  var NO_DRAWING = 'ゲームの画面を描けません。\n' +
                   'ページを再読み込みするか、別のブラウザーで開いてください。';
  var STOPPED = 'ゲームが止まりました。\nページを再読み込みしてください。';
  var detail = function(error) { return '\n\n' + ((error && error.message) || String(error)); };

  // A script of the page's that cannot be loaded (an error on its element, seen only on the way
  // down to it) leaves the program unstarted.
  window.addEventListener('error', function(event) {
    var element = event.target;
    if (element && element.tagName === 'SCRIPT' && /porune\.js$/.test(element.src)) {
      fail(PROGRAM + '\n\nporune.js');
    }
  }, true);
  // The last guard: until the game takes input, any error that escapes stops the start, and the
  // page says so rather than stay empty; later, an abort of the program (an exception nothing
  // caught) does.
  var ready = false;
  window.addEventListener('porune-ready', function() { ready = true; }, {once: true});
  window.addEventListener('error', function(event) {
    if (!ready && !(event.target && event.target.tagName)) fail(STOPPED + detail(event.error || event.message));
  });
  window.addEventListener('unhandledrejection', function(event) {
    if (!ready) fail(STOPPED + detail(event.reason));
  });

  var decoder = null;  // the sounds' decoder, made when the first sound is in
  var load = window.poruneLoad = {
    // Tells the player what stopped the game, in place of the game (the program's own errors
    // come here too).
    fail: fail,
    // Whether the browser plays sound at all (some privacy settings take Web Audio away): the
    // game then plays silent.
    audible: typeof AudioContext === 'function' && typeof OfflineAudioContext === 'function',
    // The picture's bytes as they came (a Blob); rejects with the reason they cannot be had.
    bytes: function(url) {
      var loading = once('bytes ' + url, function() {
        return fetch(url).then(function(response) {
          if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
          return response.blob();
        });
      });
      loading.catch(function() { delete kept['bytes ' + url]; });
      return loading;
    },
    // The picture decoded as it is (no premultiplying, no colour conversion); rejects with the
    // reason it cannot be had (and a later call fetches it again).
    picture: function(url) {
      var loading = once('picture ' + url, function() {
        return load.bytes(url).then(function(blob) {
          return createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
        });
      });
      loading.catch(function() {
        delete kept['picture ' + url];
        delete kept['bytes ' + url];
      });
      return loading;
    },
    // Forgets the picture decoded from `url` (its bytes stay): a later call decodes it anew.
    forgetPicture: function(url) {
      delete kept['picture ' + url];
    },
    // The sound decoded: {buffer}, or {reason} why it cannot be had.
    sound: function(url) {
      return once('sound ' + url, async function() {
        if (!load.audible) return {buffer: null};
        try {
          var response = await fetch(url);
          if (!response.ok) return {reason: 'the server answered ' + response.status + ' ' + response.statusText};
          var bytes = await response.arrayBuffer();
          var head = new Uint8Array(bytes, 0, Math.min(12, bytes.byteLength));
          var tag = function(at) { return String.fromCharCode.apply(null, head.subarray(at, at + 4)); };
          if (bytes.byteLength === 0) return {reason: 'the file is empty'};
          if (bytes.byteLength < 12 || tag(0) !== 'RIFF' || tag(8) !== 'WAVE') return {reason: 'not a WAV file'};
          // Decoding needs no running audio context; the sound plays in the page's own later.
          // One decoder serves both sounds.
          if (!decoder) decoder = new OfflineAudioContext(1, 1, 44100);
          return {buffer: await decoder.decodeAudioData(bytes)};
        } catch (error) {
          return {reason: error.message || String(error)};
        }
      });
    },
    // The worker that makes art for a density (art_worker.js), once it runs its module;
    // rejects where the browser has no such worker or it cannot start.
    artWorker: function() {
      return once('art worker', function() {
        if (typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined') {
          return Promise.reject(new Error('no worker with an offscreen canvas'));
        }
        var worker;
        try {
          worker = new Worker('art_worker.js');
        } catch (error) {  // refused by a policy or an extension
          return Promise.reject(error);
        }
        var started = new Promise(function(resolve, reject) {
          worker.onmessage = function(event) {
            if (event.data.ready) resolve(worker);
            else reject(new Error(event.data.error));
          };
          worker.onerror = function(event) {
            reject(new Error('art_worker.js: ' + (event.message || 'it cannot start')));
          };
        });
        started.catch(function() {});  // told to whoever waits for it
        return compile('porune_art.wasm').then(function(module) {
          worker.postMessage({module: module});
          return started;
        });
      });
    },
    // What draws the client canvas (painter.js): resolves to {worker} once the worker runs and
    // holds the canvas, or to {local: porunePainter} where the page draws the canvas itself: where
    // it is not to be drawn off the main thread (`offThread`: the first call decides), where the
    // browser cannot hand a canvas to a worker, or where the worker cannot start. The canvas is
    // handed over only once the worker runs, so that the page can still draw it otherwise.
    painter: function(offThread) {
      return once('painter', function() {
        var canvas = parsed.then(function() { return document.getElementById('client'); });
        var local = function() {
          var script = new Promise(function(resolve, reject) {
            var element = document.createElement('script');
            element.src = 'painter.js';
            element.onload = function() { resolve(window.porunePainter); };
            element.onerror = function() { reject(new Error('painter.js cannot be loaded')); };
            document.head.appendChild(element);
          });
          return Promise.all([script, canvas]).then(function(both) { return {local: both[0]}; });
        };
        if (!offThread || typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined' ||
            !HTMLCanvasElement.prototype.transferControlToOffscreen) {
          return local();
        }
        var worker;
        try {
          worker = new Worker('painter.js');
        } catch (error) {  // refused by a policy or an extension
          console.warn('The page draws the game itself: ' + error.message);
          return local();
        }
        return new Promise(function(resolve, reject) {
          worker.onmessage = function(event) {
            if (event.data.up) resolve(canvas);
          };
          worker.onerror = function(event) {
            reject(new Error('painter.js: ' + (event.message || 'it cannot start')));
          };
        }).then(function(client) {
          var offscreen = client.transferControlToOffscreen();
          worker.onmessage = worker.onerror = null;
          worker.postMessage({canvas: offscreen}, [offscreen]);
          return {worker: worker};
        }, function(error) {
          console.warn('The page draws the game itself: ' + error.message);
          worker.terminate();
          return local();
        });
      });
    },
  };

  // The program, compiled while it arrives; porune.js instantiates it as soon as it runs, and it
  // starts once the page's elements are all there. The stylesheet comes before this script in
  // the page, so the page is styled before anything here runs: the game measures its room as it
  // starts, and the unstyled page's room would have it draw the board at the wrong size first.
  var parsed = new Promise(function(resolve) {
    if (document.readyState !== 'loading') resolve();
    else document.addEventListener('DOMContentLoaded', resolve);
  });
  var program = typeof WebAssembly === 'object' ? compile('porune.wasm')
                                                : Promise.reject(new Error('no WebAssembly'));
  program.catch(function() {});  // told once porune.js asks for the program
  if (typeof WebAssembly !== 'object') fail(NO_WASM);
  // The program's start is a task of its own rather than part of its script's.
  window.Module = {
    instantiateWasm: function(imports, receive) {
      program.then(function(module) {
        return WebAssembly.instantiate(module, imports).then(nextTask).then(function(instance) {
          return parsed.then(function() { receive(instance, module); });
        });
      }).catch(function(error) {
        fail(PROGRAM + detail(error));
      });
      return {};
    },
    onAbort: function(what) { fail(STOPPED + detail(what)); },
  };

  // The density the first board is drawn at, as first_density.js guesses it.
  var first = window.poruneFirstDensity;
  // The canvas is drawn off the main thread where the board is drawn at a size other than 1x or
  // 2x: there the room changes as a phone turns or a window is resized, and each new size redraws
  // a canvas as large as the room, which on the main thread would hold the page up. Where the
  // room fits the board at 1x or 2x, the page draws it itself, sparing the first board the
  // worker's start.
  load.painter(first.rescaled).catch(function(error) { fail(NO_DRAWING + detail(error)); });
  // The art worker is asked for before the pictures, so that it runs, with its module, by the
  // time their bytes are in (without it, the program makes the art itself).
  if (first.rescaled) load.artWorker().catch(function() {});
  // The pictures, decoded as they come in, then the sounds. The program reports a picture or a
  // sound that cannot be had when it asks for it.
  ['haipic', 'frame_h', 'frame_v'].forEach(function(stem) {
    load.picture(stem + first.suffix).catch(function() {});
  });
  load.sound('bad.wav');
  load.sound('ok.wav');
})();
