// The page around the game: its title, an error shown in place of the game, the end with its
// offer of a new game, the line that suggests turning a device held upright, the room the game
// has, and the tick. Serves page.h's porune_page_title, porune_page_error, porune_page_ended,
// porune_page_upright, porune_page_measure, porune_page_yield and porune_timer; Frame.listen()
// (from porune_page_listen) has resizes and changes of density reach porune_resize, shows the
// title asked for until then (the game's title shows once the game takes input), and tells the
// page so with the event 'porune-ready'.
'use strict';

mergeInto(LibraryManager.library, {
  $Frame__deps: ['$Menu'],
  $Frame: {
    timer: 0,         // the tick's interval, while it runs
    listening: false,  // the page has begun to hand the game its input
    title: null,       // the title asked for before that
    yielding: null,    // {channel, wake}: the channel that ends a yield, and whom it wakes

    element: function(id) { return document.getElementById(id); },
    // The CSS pixels of height that the page's lines below the board take, with their margins.
    linesHeight: function() {
      var height = 0;
      ['turn', 'silent'].forEach(function(id) {
        var line = Frame.element(id);
        if (line.hidden) return;
        var style = getComputedStyle(line);
        height += line.getBoundingClientRect().height + parseFloat(style.marginTop) +
                  parseFloat(style.marginBottom);
      });
      return height;
    },
    // Tells the game the page's density and the room for the client area.
    onResize: function() {
      Menu.close();
      var area = Frame.element('game');
      _porune_resize(window.devicePixelRatio || 1, area.clientWidth, area.clientHeight);
    },
    // The window's title names the board too, as the desktop's window title does for its
    // client area.
    showTitle: function() {
      document.title = Frame.title;
      Frame.element('client').setAttribute('aria-label', Frame.title);
    },
    // The first board is drawn by now: the page shows what paint timers count as its first and
    // largest contentful paint, which the board's canvas is not (style.css's #painted).
    markPainted: function() { Frame.element('painted').hidden = false; },
    listen: function() {
      Frame.listening = true;
      Frame.markPainted();
      if (Frame.title !== null) Frame.showTitle();
      window.dispatchEvent(new Event('porune-ready'));  // offline.js keeps the site from now on
      window.addEventListener('resize', Frame.onResize);
      (function watchRatio() {
        matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)')
            .addEventListener('change', function() { Frame.onResize(); watchRatio(); }, {once: true});
      })();
      Frame.onResize();
    },
  },

  porune_page_title__deps: ['$Frame'],
  porune_page_title: function(text) {
    Frame.title = UTF8ToString(text);
    if (Frame.listening) Frame.showTitle();
  },

  // A message to itself comes back in a task of its own, after what the browser already has
  // waiting, and unlike a timer it is never held back (as background tabs and the tests' clock
  // hold timers).
  porune_page_yield__deps: ['$Frame'],
  porune_page_yield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (!Frame.yielding) {
        var channel = new MessageChannel();
        Frame.yielding = {channel: channel, wake: null};
        channel.port1.onmessage = function() {
          var wake = Frame.yielding.wake;
          Frame.yielding.wake = null;
          wake();
        };
      }
      Frame.yielding.wake = wakeUp;
      Frame.yielding.channel.port2.postMessage(null);
    });
  },

  porune_page_error__deps: ['$Frame'],
  porune_page_error: function(text) { window.poruneLoad.fail(UTF8ToString(text)); },

  // A new game is a fresh page.
  porune_page_ended__deps: ['$Frame', '$Menu'],
  porune_page_ended: function() {
    Menu.close();
    Frame.element('game').hidden = true;
    Frame.element('ended').hidden = false;
    var again = Frame.element('again');
    again.onclick = function() { location.reload(); };
    again.focus();
  },

  porune_page_upright__deps: ['$Frame'],
  porune_page_upright: function(cramped) {
    var turn = Frame.element('turn'), hidden = !cramped;
    if (turn.hidden !== hidden) turn.hidden = hidden;  // set only when it changes
    return Frame.linesHeight();
  },

  porune_page_measure__deps: ['$Frame'],
  porune_page_measure: function() { Frame.onResize(); },

  porune_timer__deps: ['$Frame'],
  porune_timer: function(milliseconds) {
    if (Frame.timer) clearInterval(Frame.timer);
    Frame.timer = milliseconds > 0 ? setInterval(_porune_tick, milliseconds) : 0;
  },
});
