// Art made away from the page's main thread, by boot.js's art worker (art_worker.js). Serves
// page.h's porune_art_make, porune_art_making and porune_art_wait; what it makes is kept as a
// picture through Pictures.hold(). Jobs go to the worker in the order asked, each without waiting
// for the one before it to be made: the worker makes them in turn, with no round trip through
// this thread between them. A job superseded before it is sent (by a later one for its slot) is
// never made. What this room trades with the art worker (boot.js starts it with its module):
//   to it     {job, source, count, logicalWidth, logicalHeight, dpi, picture?}   a job; the first
//             for a source brings its file's bytes (a Blob), which the worker decodes for itself
//   from it   {job, picture, inverted?, cover?}   the made strip (ImageBitmaps), with its inverted
//             twin and rows' cover for a strip of several pictures
//             {job, error}                        the job cannot be made
'use strict';

mergeInto(LibraryManager.library, {
  $Art__deps: ['$Pictures', '$Canvas'],
  $Art: {
    next: 1, current: {}, making: {}, promises: [], queue: [], sending: false, waiting: {},
    sent: {}, broken: false, worker: null,

    // A job making picture `slot` is no longer wanted.
    supersede: function(slot) {
      Art.current[slot] = 0;
      Art.making[slot] = false;
    },
    // Starts making picture `slot` from picture `source`; the promise tells whether it arrived.
    make: function(slot, source, count, logicalWidth, logicalHeight, dpi) {
      var job = Art.next++;
      Pictures.drop(slot);
      Art.current[slot] = job;
      Art.making[slot] = true;
      var made = new Promise(function(resolve) {
        Art.queue.push({slot: slot, resolve: resolve, message: {
          job: job, source: source, count: count, logicalWidth: logicalWidth,
          logicalHeight: logicalHeight, dpi: dpi}});
      });
      Art.send();
      Art.promises.push(made);
      made.then(function() {
        Art.promises.splice(Art.promises.indexOf(made), 1);
        if (Art.current[slot] === job) Art.making[slot] = false;
      });
      return made;
    },
    send: function() {
      if (Art.sending) return;  // the job before is still on its way to the worker
      var stale = function(next) {
        return Art.broken || Art.current[next.slot] !== next.message.job;
      };
      while (Art.queue.length && stale(Art.queue[0])) {
        Art.queue.shift().resolve(false);
      }
      if (!Art.queue.length) return;
      Art.sending = true;
      var next = Art.queue.shift(), message = next.message;
      var sent = function() {
        Art.sending = false;
        Art.send();
      };
      Art.startWorker().then(function(worker) {
        Art.waiting[message.job] = next;
        // Each source goes to the worker once, with the first job that needs it: its file's
        // bytes, which the worker decodes itself. A decoded picture would be copied whole on
        // this thread as it is posted (tens of ms for the 2x tiles); the bytes are only shared.
        if (Art.sent[message.source]) {
          worker.postMessage(message);
          return sent();
        }
        return window.poruneLoad.bytes(Pictures.url(message.source)).then(function(picture) {
          if (Art.waiting[message.job] !== next) return sent();  // the worker failed meanwhile
          message.picture = picture;
          Art.sent[message.source] = true;
          worker.postMessage(message);
          sent();
        }, function(error) {
          console.warn(error.message);
          delete Art.waiting[message.job];
          Art.settle(next, null, {});  // the program reports the picture that cannot be had
          sent();
        });
      }).catch(function(error) {
        Art.fail(error);
        next.resolve(false);
        sent();
      });
    },
    // The art worker, answering each job to the page's waiting entry for it.
    startWorker: function() {
      return window.poruneLoad.artWorker().then(function(worker) {
        if (Art.worker) return worker;
        Art.worker = worker;
        worker.onerror = function(event) {
          Art.fail(new Error(event.message || 'the worker failed'));
        };
        worker.onmessage = function(event) {
          var answer = event.data, next = Art.waiting[answer.job];
          if (!next) {  // answered as not made already: the worker failed on a job before it
            [answer.picture, answer.inverted].forEach(function(bitmap) {
              if (bitmap) bitmap.close();
            });
            return;
          }
          delete Art.waiting[answer.job];
          if (answer.error) {
            Art.fail(new Error(answer.error));
            next.resolve(false);
            return;
          }
          window.poruneLoad.painter().then(function(painter) { Art.settle(next, answer, painter); },
                                           function() { Art.settle(next, answer, {}); });
        };
        return worker;
      });
    },
    // Keeps what the worker made for job `next` where it is still wanted, and tells the job's
    // promise whether it arrived.
    settle: function(next, answer, painter) {
      var picture = answer && answer.picture;
      var wanted = Art.current[next.slot] === next.message.job;
      if (picture && wanted) {
        // The worker's bitmap is drawn from as it is; its inverted twin and the rows' cover
        // come with it where it made them.
        var kept = Canvas.keep(painter, picture);
        Pictures.hold(next.slot, kept, answer.inverted && Canvas.keep(painter, answer.inverted),
                      answer.cover);
      } else if (picture) {
        picture.close();
        if (answer.inverted) answer.inverted.close();
      }
      next.resolve(Boolean(picture && wanted));
    },
    // The worker cannot make art: the program makes it on the main thread from now on, and
    // every job with the worker is answered as not made.
    fail: function(error) {
      if (!Art.broken) {
        console.warn('Art is made on the main thread from now on: ' + (error.message || error));
      }
      Art.broken = true;
      var waiting = Art.waiting;
      Art.waiting = {};
      Object.keys(waiting).forEach(function(job) { waiting[job].resolve(false); });
      Art.send();
    },
  },

  porune_art_make__deps: ['$Art'],
  porune_art_make: function(slot, source, count, logicalWidth, logicalHeight, dpi) {
    if (Art.broken) return 0;
    Art.make(slot, source, count, logicalWidth, logicalHeight, dpi).then(function() {
      _porune_art_arrived();
    });
    return 1;
  },

  porune_art_making__deps: ['$Art'],
  porune_art_making: function(slot) { return Art.making[slot] ? 1 : 0; },

  porune_art_wait__deps: ['$Art'],
  porune_art_wait: function() {
    return Asyncify.handleAsync(async function() {
      while (Art.promises.length) await Promise.all(Art.promises);
    });
  },
});
