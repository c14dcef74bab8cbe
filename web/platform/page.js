// The browser's side of the web edition's platform layer (page.h says what each call promises).
// Everything the game decides is C++; this file only speaks to the canvas, Web Audio and the
// page's elements, and hands input back to C++.
'use strict';

mergeInto(LibraryManager.library, {
  $Page: {
    client: null,
    // The client canvas is drawn by boot.js's painter (painter.js), in a worker where the browser
    // can hand it one: every drawing is recorded as a command and goes to the painter in one
    // batch at the end of the task (at once where the page draws the canvas itself). Pictures go
    // to a worker once each, named by id from then on.
    painter: null,      // {worker} or {local: painter} once boot.js has one
    batch: [], painted: 0, imageIds: null, nextImage: 1, forget: [], reads: {}, moving: [],
    pictures: [], twinPictures: [], covers: [], loading: [], urls: [],
    sounds: [], soundLoading: [], audio: null,
    readied: false,  // the client canvas sized ahead of the first board, and not since
    menu: null, menuAt: null,
    dialogs: {}, waking: {},
    timer: 0,
    // The touch that may become a tap or a long press: {id, x, y (client), timer, held}.
    touch: null,
    fingers: null,          // the touches now down anywhere on the page (a Set)
    pointerType: 'mouse',   // of the last press on the board: a menu opened by touch gets big rows
    swallowClick: false,    // the release that ended a long press chooses nothing
    longPressMs: 500,
    touchSlop: 10,          // CSS pixels a finger may wander and still tap or hold

    element: function(id) { return document.getElementById(id); },
    // Draws, or records, command `name` (a method of painter.js's painter) with its arguments.
    paint: function(name, a, b, c, d, e, f, g) {
      if (Page.painter && Page.painter.local) return Page.painter.local[name](a, b, c, d, e, f, g);
      Page.batch.push([name, a, b, c, d, e, f, g]);
      if (Page.batch.length === 1) queueMicrotask(Page.flush);
    },
    // Hands the recorded drawing to the painter, once there is one.
    flush: function() {
      var painter = Page.painter;
      if (!painter || !Page.batch.length) return;
      var commands = Page.batch;
      Page.batch = [];
      if (painter.local) {
        commands.forEach(function(command) { painter.local.apply(command); });
        return;
      }
      // Bitmaps that the art worker made go to the painter as they are (moved, not copied).
      var images = Page.moving, moved = images.map(function(entry) { return entry[1]; });
      Page.moving = [];
      commands.forEach(function(command) {
        if (command[0] !== 'picture' && command[0] !== 'part') return;
        var image = command[1], id = Page.imageIds.get(image);
        if (!id) {
          id = Page.nextImage++;
          Page.imageIds.set(image, id);
          // A bitmap is copied to the worker; a canvas (art made here) goes as its pixels.
          images.push([id, typeof ImageBitmap !== 'undefined' && image instanceof ImageBitmap
                               ? image
                               : image.getContext('2d').getImageData(0, 0, image.width,
                                                                     image.height)]);
        }
        command[1] = id;
      });
      painter.worker.postMessage({painted: ++Page.painted, images: images, forget: Page.forget,
                                  commands: commands}, moved);
      Page.forget = [];
    },
    // Starts the painter on the first drawing; the drawing waits for it.
    startPainter: function() {
      if (Page.imageIds) return;
      Page.imageIds = new Map();
      window.poruneLoad.painter().then(function(painter) {
        if (painter.local) {
          var named = function(image) { return image; };  // here pictures are drawn as they are
          painter = {local: painter.local(Page.element('client'), named)};
        } else {
          painter.worker.onmessage = function(event) {
            var answer = event.data;
            if (answer.read === undefined) return;
            Page.reads[answer.read](answer.image);
            delete Page.reads[answer.read];
          };
        }
        Page.painter = painter;
        Page.flush();
      });
    },
    // Resolves to the client canvas's pixels as drawn so far (ImageData): the page's own checks
    // read them here, as a canvas drawn by a worker can be read only there.
    readClient: function() {
      Page.startPainter();
      // Runs after startPainter's own handler, which was registered first.
      return window.poruneLoad.painter().then(function() {
        Page.flush();
        if (Page.painter.local) return Page.painter.local.read();
        return new Promise(function(resolve) {
          var id = Page.nextRead = (Page.nextRead || 0) + 1;
          Page.reads[id] = resolve;
          Page.painter.worker.postMessage({read: id});
        });
      });
    },
    // What the page keeps of a bitmap that the art worker made: where a worker paints, the
    // bitmap is moved to it with the next batch, and the page keeps its size under its id
    // (copying a bitmap to a worker costs far more than moving it).
    keep: function(painter, image) {
      if (!painter.worker) return image;
      Page.startPainter();
      var id = Page.nextImage++, kept = {width: image.width, height: image.height};
      Page.moving.push([id, image]);
      Page.imageIds.set(kept, id);
      return kept;
    },
    // Lets an image go: the painter's copy with it.
    release: function(image) {
      var id = Page.imageIds && Page.imageIds.get(image);
      if (id) {
        var moving = Page.moving.findIndex(function(entry) { return entry[0] === id; });
        if (moving >= 0) Page.moving.splice(moving, 1)[0][1].close();
        else Page.forget.push(id);
        Page.imageIds.delete(image);
      }
      // A batch not yet sent may still draw it: it is then left to be collected.
      if (image.close && !Page.batch.some(function(command) { return command[1] === image; })) {
        image.close();
      }
    },
    // Fetches and decodes picture `slot` once (boot.js may have begun it); the promise tells
    // whether it arrived. Where a job for the art worker takes the picture's bytes (asked for
    // before they are in), the worker decodes them and hands the page the picture; the page
    // decodes it itself otherwise.
    picture: function(slot, url) {
      Page.urls[slot] = url;
      if (!Page.loading[slot]) {
        Page.loading[slot] = window.poruneLoad.bytes(url).then(function() {
          var decoding = Page.art.decoding[slot];
          Page.art.decided[slot] = true;
          return decoding ? decoding.promise : null;
        }).then(function(picture) {
          return picture || window.poruneLoad.picture(url);
        }).then(function(bitmap) {
          Page.pictures[slot] = bitmap;
          return true;
        }, function(error) {
          console.warn(error.message);
          Page.loading[slot] = null;  // a later call tries again
          delete Page.art.decided[slot];
          return false;
        });
      }
      return Page.loading[slot];
    },
    // Fetches and decodes sound `slot` once (boot.js has begun it): the promise gives the reason
    // it failed, or ''.
    sound: function(slot, url) {
      if (!Page.soundLoading[slot]) {
        Page.soundLoading[slot] = window.poruneLoad.sound(url).then(function(sound) {
          if (sound.buffer) Page.sounds[slot] = sound.buffer;
          return sound.reason || '';
        });
      }
      return Page.soundLoading[slot];
    },
    // Art made away from the main thread (boot.js's worker). Jobs go to the worker in the order
    // asked, each without waiting for the one before it to be made: the worker makes them in
    // turn, with no round trip through this thread between them. A job superseded before it is
    // sent (by a later one for its slot) is never made.
    art: {next: 1, current: {}, making: {}, promises: [], queue: [], sending: false, waiting: {},
          sent: {}, broken: false, worker: null,
          // The worker's decode of a source's bytes, for the page's wait for the picture:
          // source -> {promise, resolve}. A source is decided once that wait has begun.
          decoding: {}, decided: {}},
    // Starts making picture `slot` from picture `source`; the promise tells whether it arrived.
    makeArt: function(slot, source, count, logicalWidth, logicalHeight, dpi) {
      var art = Page.art, job = art.next++;
      Page.drop(slot);
      art.current[slot] = job;
      art.making[slot] = true;
      if (!Page.pictures[source] && !art.sent[source] && !art.decoding[source] &&
          !art.decided[source]) {
        var decoding = art.decoding[source] = {};
        decoding.promise = new Promise(function(resolve) { decoding.resolve = resolve; });
      }
      var made = new Promise(function(resolve) {
        art.queue.push({slot: slot, resolve: resolve, message: {
          job: job, source: source, count: count, logicalWidth: logicalWidth,
          logicalHeight: logicalHeight, dpi: dpi}});
      });
      Page.sendArt();
      art.promises.push(made);
      made.then(function() {
        art.promises.splice(art.promises.indexOf(made), 1);
        if (art.current[slot] === job) art.making[slot] = false;
      });
      return made;
    },
    // Gives picture `slot` up; a job making it is superseded.
    drop: function(slot) {
      Page.flush();
      var twins = Page.twinPictures[slot];
      if (twins && twins.from === Page.pictures[slot]) {
        twins.images.forEach(function(image) {
          if (image !== Page.pictures[slot]) Page.release(image);
        });
      }
      if (Page.pictures[slot]) Page.release(Page.pictures[slot]);
      Page.twinPictures[slot] = null;
      Page.covers[slot] = null;
      Page.pictures[slot] = null;
      Page.art.current[slot] = 0;
      Page.art.making[slot] = false;
    },
    sendArt: function() {
      var art = Page.art;
      if (art.sending) return;  // the job before is still on its way to the worker
      var stale = function(next) {
        return art.broken || art.current[next.slot] !== next.message.job;
      };
      while (art.queue.length && stale(art.queue[0])) {
        var dropped = art.queue.shift();
        dropped.resolve(false);
        Page.decodeHere(dropped.message.source);
      }
      if (!art.queue.length) return;
      art.sending = true;
      var next = art.queue.shift(), message = next.message;
      var sent = function() {
        art.sending = false;
        Page.sendArt();
      };
      Page.artWorker().then(function(worker) {
        art.waiting[message.job] = next;
        // Each source's pixels go to the worker once, with the first job that needs them: the
        // picture, or while it is still being decoded here, its bytes.
        if (art.sent[message.source]) {
          worker.postMessage(message);
          return sent();
        }
        var decoded = Page.pictures[message.source];
        var source = decoded ? Promise.resolve(decoded)
                             : window.poruneLoad.bytes(Page.urls[message.source]);
        return source.then(function(picture) {
          if (art.waiting[message.job] !== next) return sent();  // the worker failed meanwhile
          message.picture = picture;
          art.sent[message.source] = true;
          worker.postMessage(message);
          sent();
        }, function(error) {
          console.warn(error.message);
          delete art.waiting[message.job];
          Page.decoded(message.source, null);
          Page.settleArt(next, null, {});  // the program reports the picture that cannot be had
          sent();
        });
      }).catch(function(error) {
        Page.artBroken(error);
        next.resolve(false);
        sent();
      });
    },
    // The art worker, answering each job to the page's waiting entry for it.
    artWorker: function() {
      var art = Page.art;
      return window.poruneLoad.artWorker().then(function(worker) {
        if (art.worker) return worker;
        art.worker = worker;
        worker.onerror = function(event) {
          Page.artBroken(new Error(event.message || 'the worker failed'));
        };
        worker.onmessage = function(event) {
          var answer = event.data, next = art.waiting[answer.job];
          if (!next) {  // answered as not made already: the worker failed on a job before it
            [answer.picture, answer.inverted, answer.source].forEach(function(bitmap) {
              if (bitmap) bitmap.close();
            });
            return;
          }
          delete art.waiting[answer.job];
          if (answer.source) Page.decoded(next.message.source, answer.source);
          if (answer.error) {
            Page.artBroken(new Error(answer.error));
            next.resolve(false);
            return;
          }
          window.poruneLoad.painter().then(function(painter) { Page.settleArt(next, answer, painter); },
                                           function() { Page.settleArt(next, answer, {}); });
        };
        return worker;
      });
    },
    // Keeps what the worker made for job `next` where it is still wanted, and tells the job's
    // promise whether it arrived.
    settleArt: function(next, answer, painter) {
      var art = Page.art, picture = answer && answer.picture;
      var wanted = art.current[next.slot] === next.message.job;
      if (picture && wanted) {
        picture = Page.pictures[next.slot] = Page.keep(painter, picture);
        // The worker's bitmap is drawn from as it is; its inverted twin and the rows' cover
        // come with it where it made them.
        if (answer.inverted) {
          Page.twinPictures[next.slot] = {from: picture,
                                          images: [picture, Page.keep(painter, answer.inverted)]};
          Page.covers[next.slot] = {from: picture, rows: answer.cover};
        }
      } else if (picture) {
        picture.close();
        if (answer.inverted) answer.inverted.close();
      }
      next.resolve(Boolean(picture && wanted));
    },
    // The worker's decode of picture `source` (or null: the page decodes it itself) goes to the
    // page's wait for it.
    decoded: function(source, picture) {
      var decoding = Page.art.decoding[source];
      delete Page.art.decoding[source];
      if (decoding) decoding.resolve(picture);
      else if (picture) picture.close();
    },
    // Where no job still to be sent takes picture `source`'s bytes to the worker, and none has,
    // the page decodes them itself.
    decodeHere: function(source) {
      var art = Page.art;
      if (!art.decoding[source] || art.sent[source]) return;
      if (art.queue.some(function(next) { return next.message.source === source; })) return;
      Page.decoded(source, null);
    },
    // The worker cannot make art: the program makes it on the main thread from now on, and
    // every job with the worker is answered as not made.
    artBroken: function(error) {
      var art = Page.art;
      if (!art.broken) {
        console.warn('Art is made on the main thread from now on: ' + (error.message || error));
      }
      art.broken = true;
      Object.keys(art.decoding).forEach(function(source) { Page.decoded(source, null); });
      var waiting = art.waiting;
      art.waiting = {};
      Object.keys(waiting).forEach(function(job) { waiting[job].resolve(false); });
      Page.sendArt();
    },
    // A picture's pixels, through a canvas.
    // Picture `slot` as it is and with every opaque pixel's colour inverted, each as a bitmap
    // ready to be drawn, made once for each picture: [as it is, inverted]. Drawing part of a
    // canvas costs a snapshot of the whole of it on some engines, and part of a picture decoded
    // without premultiplied alpha a conversion of it: these cost neither.
    twins: function(slot) {
      var picture = Page.pictures[slot], kept = Page.twinPictures[slot];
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
      Page.twinPictures[slot] = {from: picture, images: images};
      return images;
    },
    pixels: function(slot) {
      var picture = Page.pictures[slot];
      var canvas = document.createElement('canvas');
      canvas.width = picture.width;
      canvas.height = picture.height;
      var context = canvas.getContext('2d', {willReadFrequently: true});
      context.drawImage(picture, 0, 0);
      return context.getImageData(0, 0, picture.width, picture.height).data;
    },
    // Browsers start sound only within a user activation: the context is made, or resumed, on
    // every event that grants one on some engine (a mouse press, the release of a touch, a click,
    // a key). A touch going down grants none, so it wakes nothing. The browser may suspend the
    // context again at any time (iOS does when the page goes to the background): it is resumed
    // on the next such event.
    wakeAudio: function(event) {
      if (event && event.type === 'pointerdown' && event.pointerType !== 'mouse') return;
      if (!Page.audio) Page.audio = new AudioContext();
      if (Page.audio.state !== 'running' && Page.audio.state !== 'closed') {
        // Refused without an activation on some engines: the next event tries again.
        Page.audio.resume().catch(function() {});
      }
    },
    // A touch on the board: a tap presses where it ends; held still for longPressMs it opens the
    // game's menu by this timer, on every engine, whether or not the browser also reports a
    // context menu (iOS never does for a touch). Moving too far, a second finger or a cancel ends
    // it as neither.
    touchDown: function(event) {
      Page.touchCancel();
      if (Page.fingers.size > 1) return;
      var touch = {id: event.pointerId, x: event.clientX, y: event.clientY, held: false};
      touch.timer = setTimeout(Page.longPress, Page.longPressMs);
      Page.touch = touch;
    },
    touchCancel: function() {
      if (Page.touch) clearTimeout(Page.touch.timer);
      Page.touch = null;
    },
    // The menu opens once for a long press, whichever of the timer and the browser comes first.
    longPress: function() {
      var touch = Page.touch;
      if (!touch || touch.held) return;
      clearTimeout(touch.timer);
      touch.held = true;
      Page.swallowClick = true;
      var box = Page.client.getBoundingClientRect();
      _porune_mouse_up(2, touch.x - box.left, touch.y - box.top);
    },
    // A point of an event in CSS pixels relative to the client canvas.
    at: function(event) {
      var box = Page.client.getBoundingClientRect();
      return [event.clientX - box.left, event.clientY - box.top];
    },
    // Only a shown menu is hidden: setting `hidden` again on every press would have the browser
    // work out the page's style anew each time, which a press's measuring of the canvas and
    // the next drawing onto it then pay for.
    closeMenu: function() {
      if (Page.menu && !Page.menu.hidden) Page.menu.hidden = true;
    },
    onResize: function() {
      Page.closeMenu();
      var area = Page.element('game');
      _porune_resize(window.devicePixelRatio || 1, area.clientWidth, area.clientHeight);
    },
    // The dialog's keys: Enter without Shift, Ctrl or Alt presses the focused button, Escape does
    // nothing, and Tab, Shift+Tab and the arrows move the focus from button to button.
    dialogKey: function(dialog, event) {
      var buttons = Array.prototype.slice.call(dialog.querySelectorAll('button'));
      var at = buttons.indexOf(document.activeElement);
      var step = {Tab: event.shiftKey ? -1 : 1, ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1,
                  ArrowUp: -1}[event.key];
      if (event.key === 'Enter' || event.key === 'Escape' || event.key === ' ') {
        event.preventDefault();
        if (event.key === 'Enter' && !event.shiftKey && !event.ctrlKey && !event.altKey &&
            !event.metaKey && at >= 0) {
          buttons[at].click();
        }
      } else if (step !== undefined) {
        event.preventDefault();
        buttons[((at < 0 ? 0 : at + step) + buttons.length) % buttons.length].focus();
      }
    },
    // Moves a dialog by its title bar; it stays where it was left.
    dragByTitle: function(dialog, title) {
      title.addEventListener('pointerdown', function(down) {
        if (down.button !== 0) return;
        var box = dialog.getBoundingClientRect();
        var dx = down.clientX - box.left, dy = down.clientY - box.top;
        title.setPointerCapture(down.pointerId);
        function move(event) {
          dialog.style.left = Math.round(event.clientX - dx) + 'px';
          dialog.style.top = Math.round(event.clientY - dy) + 'px';
        }
        function up() {
          title.removeEventListener('pointermove', move);
          title.removeEventListener('pointerup', up);
        }
        title.addEventListener('pointermove', move);
        title.addEventListener('pointerup', up);
      });
    },
  },

  $Page__postset: 'window.poruneReadClient = function() { return Page.readClient(); };',

  porune_page_title__deps: ['$Page'],
  porune_page_title: function(text) { document.title = UTF8ToString(text); },

  porune_page_error__deps: ['$Page'],
  porune_page_error: function(text) {
    Page.element('game').hidden = true;
    var box = Page.element('error');
    box.textContent = UTF8ToString(text);
    box.hidden = false;
  },

  porune_page_ended__deps: ['$Page'],
  porune_page_ended: function() {
    Page.closeMenu();
    Page.element('game').hidden = true;
    Page.element('ended').hidden = false;
    Page.element('again').focus();
  },

  porune_page_upright__deps: ['$Page'],
  porune_page_upright: function(cramped) { Page.element('turn').hidden = !cramped; },

  porune_page_measure__deps: ['$Page'],
  porune_page_measure: function() { Page.onResize(); },

  porune_page_listen__deps: ['$Page'],
  porune_page_listen: function() {
    var canvas = Page.client;
    ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'].forEach(function(type) {
      document.addEventListener(type, Page.wakeAudio, true);
    });
    // Every finger on the page counts, so that a second one anywhere ends a long press.
    Page.fingers = new Set();
    document.addEventListener('pointerdown', function(event) {
      Page.swallowClick = false;
      if (event.pointerType !== 'touch') return;
      Page.fingers.add(event.pointerId);
      if (Page.fingers.size > 1) Page.touchCancel();
    }, true);
    ['pointerup', 'pointercancel'].forEach(function(type) {
      document.addEventListener(type, function(event) { Page.fingers.delete(event.pointerId); }, true);
    });
    document.addEventListener('keydown', function() { Page.swallowClick = false; }, true);
    canvas.addEventListener('pointerdown', function(event) {
      Page.closeMenu();
      Page.pointerType = event.pointerType;
      if (event.pointerType === 'touch') {
        Page.touchDown(event);
        return;
      }
      Page.touchCancel();
      var at = Page.at(event);
      _porune_mouse_down(event.button, at[0], at[1]);
    });
    canvas.addEventListener('pointermove', function(event) {
      var touch = Page.touch;
      if (!touch || touch.id !== event.pointerId || touch.held) return;
      if (Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > Page.touchSlop) {
        Page.touchCancel();
      }
    });
    canvas.addEventListener('pointerup', function(event) {
      var at = Page.at(event);
      if (event.pointerType === 'touch') {
        var touch = Page.touch;
        if (touch && touch.id === event.pointerId) {
          Page.touchCancel();
          if (!touch.held) _porune_mouse_down(0, at[0], at[1]);
        }
        return;
      }
      _porune_mouse_up(event.button, at[0], at[1]);
    });
    canvas.addEventListener('pointercancel', function(event) {
      if (Page.touch && Page.touch.id === event.pointerId) Page.touchCancel();
    });
    // The browser's own menu never shows over the game. Where it reports a long press (Android),
    // that opens the game's menu a little early, never a second time.
    canvas.addEventListener('contextmenu', function(event) {
      event.preventDefault();
      Page.longPress();
    });
    document.addEventListener('pointerdown', function(event) {
      if (Page.menu && !Page.menu.contains(event.target)) Page.closeMenu();
    });
    document.addEventListener('keydown', function(event) {
      if (event.key === 'Escape') Page.closeMenu();
    });
    window.addEventListener('blur', Page.closeMenu);
    window.addEventListener('resize', Page.onResize);
    (function watchRatio() {
      matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)')
          .addEventListener('change', function() { Page.onResize(); watchRatio(); }, {once: true});
    })();
    Page.onResize();
  },

  porune_client_size__deps: ['$Page'],
  porune_client_size: function(width, height, cssWidth, cssHeight) {
    if (!Page.client) Page.client = Page.element('client');
    Page.startPainter();
    // A canvas readied at this size keeps the pixels it has paid for; any other is sized anew,
    // which also ends its clip.
    Page.paint('size', width, height, !Page.readied);
    Page.readied = false;
    Page.client.style.width = cssWidth + 'px';
    Page.client.style.height = cssHeight + 'px';
    Page.client.style.visibility = '';
  },

  porune_client_ready__deps: ['$Page'],
  porune_client_ready: function(width, height, cssWidth, cssHeight) {
    // In a task of its own, so that the page's other work comes in between.
    setTimeout(function() {
      if (Page.client) return;  // sized for the board already
      var client = Page.element('client');
      Page.startPainter();
      Page.paint('ready', width, height);
      client.style.width = cssWidth + 'px';
      client.style.height = cssHeight + 'px';
      client.style.visibility = 'hidden';
      Page.readied = true;
    });
  },

  porune_client_picture__deps: ['$Page'],
  porune_client_picture: function(slot, left, top) {
    Page.paint('picture', Page.pictures[slot], left, top);
  },

  porune_client_clip__deps: ['$Page'],
  porune_client_clip: function(left, top, width, height) {
    Page.paint('clip', left, top, width, height);
  },

  porune_board_fill__deps: ['$Page'],
  porune_board_fill: function(r, g, b, left, top, width, height) {
    Page.paint('fill', 'rgb(' + r + ',' + g + ',' + b + ')', left, top, width, height);
  },

  porune_board_picture__deps: ['$Page'],
  porune_board_picture: function(slot, sourceLeft, sourceTop, width, height, left, top) {
    Page.paint('part', Page.pictures[slot], sourceLeft, sourceTop, width, height, left, top);
  },

  porune_board_opaque__deps: ['$Page'],
  porune_board_opaque: function(slot, sourceLeft, sourceTop, width, height, left, top, inverted) {
    Page.paint('part', Page.twins(slot)[inverted ? 1 : 0], sourceLeft, sourceTop, width, height,
               left, top);
  },

  porune_board_prepare__deps: ['$Page'],
  porune_board_prepare: function(slot) {
    var idle = window.requestIdleCallback || function(run) { return setTimeout(run, 0); };
    idle(function() {
      if (Page.pictures[slot]) Page.twins(slot);
      _porune_board_prepared();
    });
  },

  porune_board_invert__deps: ['$Page'],
  porune_board_invert: function(left, top, width, height) {
    Page.paint('invert', left, top, width, height);
  },

  porune_picture_load__deps: ['$Page'],
  porune_picture_load: function(slot, url) {
    url = UTF8ToString(url);
    return Asyncify.handleAsync(async function() {
      return (await Page.picture(slot, url)) ? 1 : 0;
    });
  },

  porune_picture_fetch__deps: ['$Page'],
  porune_picture_fetch: function(slot, url) {
    Page.picture(slot, UTF8ToString(url)).then(function(arrived) {
      if (arrived) _porune_art_arrived();
    });
  },

  porune_picture_ready__deps: ['$Page'],
  porune_picture_ready: function(slot) { return Page.pictures[slot] ? 1 : 0; },

  porune_picture_width__deps: ['$Page'],
  porune_picture_width: function(slot) { return Page.pictures[slot].width; },

  porune_picture_height__deps: ['$Page'],
  porune_picture_height: function(slot) { return Page.pictures[slot].height; },

  porune_picture_read__deps: ['$Page'],
  porune_picture_read: function(slot, rgba) {
    HEAPU8.set(Page.pixels(slot), rgba);
  },

  porune_picture_cover__deps: ['$Page'],
  porune_picture_cover: function(slot, count, cover) {
    var picture = Page.pictures[slot], kept = Page.covers[slot];
    if (kept && kept.from === picture && kept.rows.length === count * picture.height) {
      HEAPU8.set(kept.rows, cover);
      return;
    }
    var pixels = Page.pixels(slot);
    var width = picture.width, height = picture.height, each = width / count;
    for (var n = 0; n < count; ++n) {
      for (var y = 0; y < height; ++y) {
        var opaque = 0, at = (y * width + n * each) * 4 + 3;
        for (var x = 0; x < each; ++x, at += 4) {
          if (pixels[at] === 255) ++opaque;
          else if (pixels[at] !== 0) { opaque = -1; break; }
        }
        HEAPU8[cover + n * height + y] = opaque === 0 ? 0 : opaque === each ? 1 : 2;
      }
    }
  },

  porune_picture_write__deps: ['$Page'],
  porune_picture_write: function(slot, rgba, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var pixels = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)),
                               width, height);
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    Page.pictures[slot] = canvas;
  },

  porune_art_make__deps: ['$Page'],
  porune_art_make: function(slot, source, count, logicalWidth, logicalHeight, dpi) {
    if (Page.art.broken) return 0;
    Page.makeArt(slot, source, count, logicalWidth, logicalHeight, dpi).then(function() {
      _porune_art_arrived();
    });
    return 1;
  },

  porune_art_making__deps: ['$Page'],
  porune_art_making: function(slot) { return Page.art.making[slot] ? 1 : 0; },

  porune_picture_drop__deps: ['$Page'],
  porune_picture_drop: function(slot) { Page.drop(slot); },

  porune_art_wait__deps: ['$Page'],
  porune_art_wait: function() {
    return Asyncify.handleAsync(async function() {
      while (Page.art.promises.length) await Promise.all(Page.art.promises);
    });
  },

  porune_client_css__deps: ['$Page'],
  porune_client_css: function(cssWidth, cssHeight) {
    Page.client.style.width = cssWidth + 'px';
    Page.client.style.height = cssHeight + 'px';
  },

  porune_sound_fetch__deps: ['$Page'],
  porune_sound_fetch: function(slot, url) { Page.sound(slot, UTF8ToString(url)); },

  porune_sound_open__deps: ['$Page'],
  porune_sound_open: function(slot, url, reason, reasonSize) {
    url = UTF8ToString(url);
    return Asyncify.handleAsync(async function() {
      var why = await Page.sound(slot, url);
      if (why) stringToUTF8(why, reason, reasonSize);
      return why ? 0 : 1;
    });
  },

  porune_sound_play__deps: ['$Page'],
  porune_sound_play: function(slot) {
    if (!Page.audio) Page.wakeAudio();
    var source = Page.audio.createBufferSource();
    source.buffer = Page.sounds[slot];
    source.connect(Page.audio.destination);
    source.start();
  },

  porune_timer__deps: ['$Page'],
  porune_timer: function(milliseconds) {
    if (Page.timer) clearInterval(Page.timer);
    Page.timer = milliseconds > 0 ? setInterval(_porune_tick, milliseconds) : 0;
  },

  porune_menu_create__deps: ['$Page'],
  porune_menu_create: function(first, second) {
    var menu = Page.element('menu');
    [first, second].forEach(function(text, index) {
      var item = document.createElement('button');
      item.type = 'button';
      item.setAttribute('role', 'menuitem');
      item.textContent = UTF8ToString(text);
      item.addEventListener('click', function() {
        Page.closeMenu();
        _porune_menu_pick(index + 1);
      });
      menu.appendChild(item);
    });
    menu.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    menu.addEventListener('click', function(event) {
      if (!Page.swallowClick) return;
      event.stopPropagation();
      event.preventDefault();
    }, true);
    Page.menu = menu;
  },

  porune_menu_popup__deps: ['$Page'],
  porune_menu_popup: function(cssX, cssY) {
    var menu = Page.menu, box = Page.client.getBoundingClientRect();
    menu.classList.toggle('touch', Page.pointerType === 'touch');
    menu.hidden = false;
    // At the pointer, kept inside the viewport.
    var x = Math.min(box.left + cssX, document.documentElement.clientWidth - menu.offsetWidth);
    var y = Math.min(box.top + cssY, document.documentElement.clientHeight - menu.offsetHeight);
    menu.style.left = Math.max(0, x) + window.scrollX + 'px';
    menu.style.top = Math.max(0, y) + window.scrollY + 'px';
  },

  porune_dialog_create__deps: ['$Page'],
  porune_dialog_create: function(id, caption, width, height, fontPx, bold) {
    var dialog = document.createElement('dialog');
    dialog.className = 'window';
    var title = document.createElement('div');
    title.className = 'title';
    title.textContent = UTF8ToString(caption);
    var client = document.createElement('div');
    client.className = 'client';
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    client.style.fontSize = fontPx + 'px';
    client.style.fontWeight = bold ? 'bold' : 'normal';
    dialog.append(title, client);
    dialog.addEventListener('cancel', function(event) { event.preventDefault(); });
    dialog.addEventListener('keydown', function(event) { Page.dialogKey(dialog, event); });
    Page.dragByTitle(dialog, title);
    document.body.appendChild(dialog);
    Page.dialogs[id] = {dialog: dialog, controls: {0: client}, shown: false};
  },

  porune_dialog_panel__deps: ['$Page'],
  porune_dialog_panel: function(id, control, left, top, width, height) {
    var d = Page.dialogs[id], panel = document.createElement('div');
    panel.className = 'panel';
    Object.assign(panel.style, {left: left + 'px', top: top + 'px', width: width + 'px',
                                height: height + 'px'});
    d.controls[0].appendChild(panel);
    d.controls[control] = panel;
  },

  porune_dialog_label__deps: ['$Page'],
  porune_dialog_label: function(id, control, parent, left, top, width, height, text, fontPx) {
    var d = Page.dialogs[id], label = document.createElement('span');
    label.className = 'label';
    label.textContent = UTF8ToString(text);
    // An empty label keeps its width; one with text grows to the right from its left edge.
    Object.assign(label.style, {left: left + 'px', top: top + 'px', minWidth: width + 'px',
                                height: height + 'px', lineHeight: height + 'px'});
    if (fontPx) label.style.fontSize = fontPx + 'px';
    d.controls[parent].appendChild(label);
    d.controls[control] = label;
  },

  porune_dialog_button__deps: ['$Page'],
  porune_dialog_button: function(id, control, left, top, width, height, text) {
    var d = Page.dialogs[id], button = document.createElement('button');
    button.type = 'button';
    button.textContent = UTF8ToString(text);
    Object.assign(button.style, {left: left + 'px', top: top + 'px', width: width + 'px',
                                 height: height + 'px'});
    button.addEventListener('click', function() { _porune_dialog_click(id, control); });
    d.controls[0].appendChild(button);
    d.controls[control] = button;
  },

  porune_dialog_text__deps: ['$Page'],
  porune_dialog_text: function(id, control, text) {
    Page.dialogs[id].controls[control].textContent = UTF8ToString(text);
  },

  porune_dialog_show__deps: ['$Page'],
  porune_dialog_show: function(id, focus) {
    var d = Page.dialogs[id];
    Page.closeMenu();
    d.dialog.showModal();
    if (!d.shown) {
      // Centred at its first showing; afterwards where the player left it.
      var box = d.dialog.getBoundingClientRect();
      d.dialog.style.left = Math.round((document.documentElement.clientWidth - box.width) / 2) + 'px';
      d.dialog.style.top = Math.round((document.documentElement.clientHeight - box.height) / 2) + 'px';
      d.shown = true;
    }
    d.controls[focus].focus();
  },

  porune_dialog_wait__deps: ['$Page'],
  porune_dialog_wait: function(id) {
    return Asyncify.handleSleep(function(wakeUp) { Page.waking[id] = wakeUp; });
  },

  porune_dialog_wake__deps: ['$Page'],
  porune_dialog_wake: function(id) {
    var wakeUp = Page.waking[id];
    delete Page.waking[id];
    // After the caller's return, so that the waiting code resumes on a stack of its own.
    if (wakeUp) Promise.resolve().then(wakeUp);
  },

  porune_dialog_hide__deps: ['$Page'],
  porune_dialog_hide: function(id) { Page.dialogs[id].dialog.close(); },
});
