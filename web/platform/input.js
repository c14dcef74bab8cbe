// Touch, pen and mouse on the board, and the long press. Serves page.h's porune_page_listen (which
// also has the other rooms start listening) and hands presses to porune_mouse_down and
// porune_mouse_up. A mouse (and a pen's side button) presses and releases as it is; a tap of a
// finger or a pen's tip presses where it ends; either held still for longPressMs opens the game's
// menu, on every engine, whether or not the browser also reports a context menu (iOS never does
// for a touch). The browser's own context-menu gesture opens it too, where it ended the press
// itself.
'use strict';

mergeInto(LibraryManager.library, {
  $Input__deps: ['$Canvas', '$Menu'],
  $Input: {
    // The touch that may become a tap or a long press: {id, x, y (client), timer, held}.
    touch: null,
    fingers: null,          // the touches now down anywhere on the page (a Set)
    pointerType: 'mouse',   // of the last press on the board: a menu opened by touch gets big rows
    swallowClick: false,    // the release that ended a long press chooses nothing
    longPressMs: 500,
    touchSlop: 10,          // CSS pixels a finger may wander and still tap or hold

    // Whether the last press on the board was a touch.
    byTouch: function() { return Input.pointerType === 'touch'; },
    // Whether a press taps and may be held (a finger, a pen's tip), rather than press as a mouse.
    tapping: function(event) {
      return event.pointerType === 'touch' || (event.pointerType === 'pen' && event.button === 0);
    },
    // Whether a click now is the release that ended a long press.
    swallowing: function() { return Input.swallowClick; },
    // A touch on the board: moving too far, a second finger or a cancel ends it as neither a tap
    // nor a long press.
    touchDown: function(event) {
      Input.touchCancel();
      if (Input.fingers.size > 1) return;
      var touch = {id: event.pointerId, x: event.clientX, y: event.clientY, held: false};
      touch.timer = setTimeout(Input.longPress, Input.longPressMs);
      Input.touch = touch;
    },
    touchCancel: function() {
      if (Input.touch) clearTimeout(Input.touch.timer);
      Input.touch = null;
    },
    // The menu opens once for a long press, whichever of the timer and the browser comes first.
    longPress: function() {
      var touch = Input.touch;
      if (!touch || touch.held) return;
      clearTimeout(touch.timer);
      touch.held = true;
      Input.swallowClick = true;
      var box = Canvas.box();
      _porune_mouse_up(2, touch.x - box.left, touch.y - box.top);
    },
    // A point of an event in CSS pixels relative to the client canvas.
    at: function(event) {
      var box = Canvas.box();
      return [event.clientX - box.left, event.clientY - box.top];
    },
    listen: function() {
      var canvas = Canvas.element();
      // Every finger on the page counts, so that a second one anywhere ends a long press.
      Input.fingers = new Set();
      document.addEventListener('pointerdown', function(event) {
        Input.swallowClick = false;
        if (event.pointerType !== 'touch') return;
        Input.fingers.add(event.pointerId);
        if (Input.fingers.size > 1) Input.touchCancel();
      }, true);
      ['pointerup', 'pointercancel'].forEach(function(type) {
        document.addEventListener(type, function(event) {
          Input.fingers.delete(event.pointerId);
        }, true);
      });
      document.addEventListener('keydown', function() { Input.swallowClick = false; }, true);
      canvas.addEventListener('pointerdown', function(event) {
        Menu.close();
        Input.pointerType = event.pointerType;
        if (Input.tapping(event)) {
          Input.touchDown(event);
          return;
        }
        Input.touchCancel();
        var at = Input.at(event);
        _porune_mouse_down(event.button, at[0], at[1]);
      });
      canvas.addEventListener('pointermove', function(event) {
        var touch = Input.touch;
        if (!touch || touch.id !== event.pointerId || touch.held) return;
        if (Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > Input.touchSlop) {
          Input.touchCancel();
        }
      });
      canvas.addEventListener('pointerup', function(event) {
        var at = Input.at(event);
        var touch = Input.touch;
        if (touch && touch.id === event.pointerId) {
          Input.touchCancel();
          if (!touch.held) _porune_mouse_down(0, at[0], at[1]);
          return;
        }
        if (event.pointerType === 'touch') return;
        _porune_mouse_up(event.button, at[0], at[1]);
      });
      canvas.addEventListener('pointercancel', function(event) {
        if (Input.touch && Input.touch.id === event.pointerId) Input.touchCancel();
      });
      // The browser's own menu never shows over the game. Where it reports a long press
      // (Android), that opens the game's menu a little early, never a second time; where it has
      // already ended the press (a cancelled pen or finger), its gesture opens the menu where it
      // happened. A mouse's right button opens it on its release instead.
      canvas.addEventListener('contextmenu', function(event) {
        event.preventDefault();
        if (Input.touch) {
          Input.longPress();
        } else if (Input.pointerType !== 'mouse' && !Input.swallowClick) {
          Input.swallowClick = true;
          var at = Input.at(event);
          _porune_mouse_up(2, at[0], at[1]);
        }
      });
    },
  },

  porune_page_listen__deps: ['$Input', '$Sound', '$Menu', '$Frame'],
  porune_page_listen: function() {
    Sound.listen();
    Input.listen();
    Menu.listen();
    Frame.listen();
  },
});
