// The page around the game: its title, an error shown in place of the game, the end with its
// offer of a new game, the line that suggests turning a device held upright, the room the game
// has, and the tick. Serves page.h's porune_page_title, porune_page_error, porune_page_ended,
// porune_page_upright, porune_page_measure and porune_timer; Frame.listen() (from
// porune_page_listen) has resizes and changes of density reach porune_resize.
'use strict';

mergeInto(LibraryManager.library, {
  $Frame__deps: ['$Menu'],
  $Frame: {
    timer: 0,  // the tick's interval, while it runs

    element: function(id) { return document.getElementById(id); },
    // Tells the game the page's density and the room for the client area.
    onResize: function() {
      Menu.close();
      var area = Frame.element('game');
      _porune_resize(window.devicePixelRatio || 1, area.clientWidth, area.clientHeight);
    },
    listen: function() {
      window.addEventListener('resize', Frame.onResize);
      (function watchRatio() {
        matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)')
            .addEventListener('change', function() { Frame.onResize(); watchRatio(); }, {once: true});
      })();
      Frame.onResize();
    },
  },

  porune_page_title: function(text) { document.title = UTF8ToString(text); },

  porune_page_error__deps: ['$Frame'],
  porune_page_error: function(text) {
    Frame.element('game').hidden = true;
    var box = Frame.element('error');
    box.textContent = UTF8ToString(text);
    box.hidden = false;
  },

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
  porune_page_upright: function(cramped) { Frame.element('turn').hidden = !cramped; },

  porune_page_measure__deps: ['$Frame'],
  porune_page_measure: function() { Frame.onResize(); },

  porune_timer__deps: ['$Frame'],
  porune_timer: function(milliseconds) {
    if (Frame.timer) clearInterval(Frame.timer);
    Frame.timer = milliseconds > 0 ? setInterval(_porune_tick, milliseconds) : 0;
  },
});
