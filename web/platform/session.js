// The tab's session storage for the web edition (session.h says what each call promises). The
// game is written when the page is hidden or left: the last moments a browser reliably gives a
// page before it may discard it.
'use strict';

mergeInto(LibraryManager.library, {
  $Session: {
    key: 'porune.game',
    read: null,  // what porune_session_length() found, for porune_session_read()
    // The storage, or null where the browser refuses it (some private modes throw).
    storage: function() {
      try {
        return window.sessionStorage;
      } catch (error) {
        return null;
      }
    },
    keep: function() {
      var text = _porune_save();
      var storage = Session.storage();
      if (!text || !storage) return;
      try {
        storage.setItem(Session.key, UTF8ToString(text));
      } catch (error) {
        console.warn('The game cannot be kept for this tab: ' + error.message);
      }
    },
  },

  porune_session_length__deps: ['$Session'],
  porune_session_length: function() {
    var storage = Session.storage();
    Session.read = null;
    try {
      if (storage) Session.read = storage.getItem(Session.key);
    } catch (error) {}
    return Session.read === null ? -1 : lengthBytesUTF8(Session.read);
  },

  porune_session_read__deps: ['$Session'],
  porune_session_read: function(text, size) { stringToUTF8(Session.read || '', text, size); },

  porune_session_drop__deps: ['$Session'],
  porune_session_drop: function(why) {
    why = UTF8ToString(why);
    if (why) console.warn('The kept game cannot be played on (' + why + '): a new game is dealt.');
    var storage = Session.storage();
    try {
      if (storage) storage.removeItem(Session.key);
    } catch (error) {}
  },

  porune_session_watch__deps: ['$Session'],
  porune_session_watch: function() {
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') Session.keep();
    });
    window.addEventListener('pagehide', Session.keep);
  },
});
