// Sounds and the page's audio. Serves page.h's porune_sound_fetch, porune_sound_open and
// porune_sound_play; Sound.listen() (from porune_page_listen) makes the page's audio and lets the
// player's gestures wake it. The sounds are fetched and decoded by boot.js
// (window.poruneLoad.sound).
'use strict';

mergeInto(LibraryManager.library, {
  $Sound__deps: ['$Frame'],
  $Sound: {
    buffers: [],  // slot -> the decoded sound (an AudioBuffer)
    loading: [],  // slot -> the promise of its fetch and decode
    audio: null,  // the page's AudioContext, once made
    silent: false,  // the browser gives the page no audio: the game plays without sound

    // Fetches and decodes sound `slot` once (boot.js has begun it): the promise gives the reason
    // it failed, or ''.
    load: function(slot, url) {
      if (!Sound.loading[slot]) {
        // Where the browser plays no sound, there is nothing to decode and nothing wrong.
        Sound.loading[slot] = window.poruneLoad.sound(url).then(function(sound) {
          if (sound.buffer) Sound.buffers[slot] = sound.buffer;
          return sound.reason || '';
        });
      }
      return Sound.loading[slot];
    },
    // A page's first audio context waits for the browser to start its audio (250-350 ms in a
    // fresh Chromium, longer on a phone), which a tap would wait for, or any task of the page's.
    // So once the page idles after the first board, the browser is asked which audio outputs
    // there are: that starts its audio off the page's thread. The context is made once that is
    // done, when the page idles again, outside any gesture. Where the browser wants a gesture
    // first, it is made suspended, and the gesture only resumes it.
    prepare: function() {
      var idle = window.requestIdleCallback || function(run) { return setTimeout(run, 0); };
      var make = function() { idle(Sound.make); };
      idle(function() {
        var devices = navigator.mediaDevices;
        if (devices && devices.enumerateDevices) devices.enumerateDevices().then(make, make);
        else make();
      });
    },
    // Browsers start sound only within a user activation: the context is resumed (or, before it
    // is made, made) on every event that grants one on some engine (a mouse press, the release
    // of a touch, a click, a key). A touch going down grants none, so it wakes nothing. The
    // browser may suspend the context again at any time (iOS does when the page goes to the
    // background): it is resumed on the next such event.
    wake: function(event) {
      if (event && event.type === 'pointerdown' && event.pointerType !== 'mouse') return;
      if (!Sound.make()) return;
      if (Sound.audio.state !== 'running' && Sound.audio.state !== 'closed') {
        // Refused without an activation on some engines: the next event tries again.
        Sound.audio.resume().catch(function() {});
      }
    },
    // The page's audio context, made once: false where the browser has none to give, and the
    // game then plays silent, which the page says once.
    make: function() {
      if (!Sound.audio && !Sound.silent) {
        try {
          if (!window.poruneLoad.audible) throw new Error('no Web Audio');
          Sound.audio = new AudioContext();
        } catch (error) {
          Sound.silent = true;
          console.warn('The game plays without sound: ' + error.message);
          document.getElementById('silent').hidden = false;
          // The line takes room from the board, measured once the caller is done.
          if (Frame.listening) queueMicrotask(Frame.onResize);
        }
      }
      return !!Sound.audio;
    },
    // From now on the player's gestures wake the audio, which is made ahead of them.
    listen: function() {
      ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'].forEach(function(type) {
        document.addEventListener(type, Sound.wake, true);
      });
      Sound.prepare();
    },
  },

  porune_sound_fetch__deps: ['$Sound'],
  porune_sound_fetch: function(slot, url) { Sound.load(slot, UTF8ToString(url)); },

  porune_sound_open__deps: ['$Sound'],
  porune_sound_open: function(slot, url, reason, reasonSize) {
    url = UTF8ToString(url);
    return Asyncify.handleAsync(async function() {
      var why = await Sound.load(slot, url);
      if (why) stringToUTF8(why, reason, reasonSize);
      return why ? 0 : 1;
    });
  },

  porune_sound_play__deps: ['$Sound'],
  // Starts the sound and returns: a sound that cannot play (no audio, a device lost) costs the
  // sound and never the move that asked for it.
  porune_sound_play: function(slot) {
    if (!Sound.make() || !Sound.buffers[slot]) return;
    try {
      var source = Sound.audio.createBufferSource();
      source.buffer = Sound.buffers[slot];
      source.connect(Sound.audio.destination);
      source.start();
    } catch (error) {
      console.warn('A sound could not be played: ' + error.message);
    }
  },
});
