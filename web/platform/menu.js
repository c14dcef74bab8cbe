// The game's context menu and its dialogs, made of the page's elements. Serves page.h's
// porune_menu_create, porune_menu_popup and porune_dialog_create, porune_dialog_panel,
// porune_dialog_label, porune_dialog_button, porune_dialog_text, porune_dialog_show,
// porune_dialog_wait, porune_dialog_wake, porune_dialog_hide and porune_dialog_scale; hands picks to
// porune_menu_pick and porune_dialog_click. Menu.close() closes the menu for the other rooms. The open
// menu and each dialog take the keys that the desktop's take.
'use strict';

mergeInto(LibraryManager.library, {
  $Menu: {
    menu: null,   // the menu's element, once made
    dialogs: {},  // id -> {dialog, controls: {id -> element; 0: the client area}, shown}
    waking: {},   // id -> what wakes the C++ code waiting on that dialog
    scale: 1,     // the menu's and the dialogs' measures are this many times their CSS pixels

    // A measure of the menu or a dialog, in CSS pixels at scale 1, as a CSS length that follows
    // the scale (the stylesheet's --ui).
    px: function(measure) { return 'calc(var(--ui) * ' + measure + 'px)'; },

    // Only a shown menu is hidden: setting `hidden` again on every press would have the browser
    // work out the page's style anew each time, which a press's measuring of the canvas and
    // the next drawing onto it then pay for.
    close: function() {
      if (!Menu.menu || Menu.menu.hidden) return;
      if (Menu.menu.contains(document.activeElement)) document.activeElement.blur();
      Menu.menu.hidden = true;
    },
    // From now on a press elsewhere, Escape or leaving the window closes the menu, and the open
    // menu takes the keys.
    listen: function() {
      document.addEventListener('pointerdown', function(event) {
        if (Menu.menu && !Menu.menu.contains(event.target)) Menu.close();
      });
      document.addEventListener('keydown', Menu.menuKey);
      window.addEventListener('blur', Menu.close);
    },
    // The open menu's keys, as a desktop popup menu's: the arrows move the highlight from item to
    // item, wrapping (the first Down highlights the first item, the first Up the last), Enter
    // picks the highlighted item, and Escape closes the menu. The highlight is the focus, which
    // the pointer moves too.
    menuKey: function(event) {
      var menu = Menu.menu;
      if (!menu || menu.hidden) return;
      var items = Array.prototype.slice.call(menu.children);
      var at = items.indexOf(document.activeElement);
      var step = {ArrowDown: 1, ArrowUp: -1}[event.key];
      if (step !== undefined) {
        event.preventDefault();
        var next = at < 0 ? (step > 0 ? 0 : items.length - 1) : at + step;
        items[(next + items.length) % items.length].focus();
      } else if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        if (event.key === 'Enter' && at >= 0) items[at].click();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        Menu.close();
      }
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

  porune_menu_create__deps: ['$Menu', '$Input'],
  porune_menu_create: function(first, second) {
    var menu = document.getElementById('menu');
    [first, second].forEach(function(text, index) {
      var item = document.createElement('button');
      item.type = 'button';
      item.setAttribute('role', 'menuitem');
      item.textContent = UTF8ToString(text);
      item.tabIndex = -1;  // reached by the arrows, as a desktop menu's items are
      item.addEventListener('click', function() {
        Menu.close();
        _porune_menu_pick(index + 1);
      });
      // The pointer over an item highlights it, and the arrows go on from there.
      item.addEventListener('pointermove', function() {
        if (document.activeElement !== item) item.focus({preventScroll: true});
      });
      menu.appendChild(item);
    });
    menu.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    menu.addEventListener('click', function(event) {
      if (!Input.swallowing()) return;
      event.stopPropagation();
      event.preventDefault();
    }, true);
    Menu.menu = menu;
  },

  porune_menu_popup__deps: ['$Menu', '$Canvas', '$Input'],
  porune_menu_popup: function(cssX, cssY) {
    var menu = Menu.menu, box = Canvas.box();
    menu.classList.toggle('touch', Input.byTouch());
    menu.hidden = false;
    // At the pointer, kept inside the viewport.
    var x = Math.min(box.left + cssX, document.documentElement.clientWidth - menu.offsetWidth);
    var y = Math.min(box.top + cssY, document.documentElement.clientHeight - menu.offsetHeight);
    menu.style.left = Math.max(0, x) + window.scrollX + 'px';
    menu.style.top = Math.max(0, y) + window.scrollY + 'px';
  },

  porune_dialog_create__deps: ['$Menu'],
  porune_dialog_create: function(id, caption, width, height, fontPx, bold) {
    var dialog = document.createElement('dialog');
    dialog.className = 'window';
    var title = document.createElement('div');
    title.className = 'title';
    title.textContent = UTF8ToString(caption);
    var client = document.createElement('div');
    client.className = 'client';
    client.style.width = Menu.px(width);
    client.style.height = Menu.px(height);
    client.style.fontSize = Menu.px(fontPx);
    client.style.fontWeight = bold ? 'bold' : 'normal';
    // Named by its title bar, as a desktop dialog is by its window's title.
    title.id = 'dialog-title-' + id;
    dialog.setAttribute('aria-labelledby', title.id);
    dialog.append(title, client);
    // A press on anything but a button (the title bar, a label, a panel) leaves the focus where
    // it is, so that Enter still presses the focused button: only buttons take the focus.
    dialog.addEventListener('mousedown', function(event) {
      if (!(event.target instanceof Element && event.target.closest('button'))) event.preventDefault();
    });
    dialog.addEventListener('cancel', function(event) { event.preventDefault(); });
    dialog.addEventListener('keydown', function(event) { Menu.dialogKey(dialog, event); });
    Menu.dragByTitle(dialog, title);
    document.body.appendChild(dialog);
    Menu.dialogs[id] = {dialog: dialog, controls: {0: client}, shown: false};
  },

  porune_dialog_panel__deps: ['$Menu'],
  porune_dialog_panel: function(id, control, left, top, width, height) {
    var d = Menu.dialogs[id], panel = document.createElement('div');
    panel.className = 'panel';
    Object.assign(panel.style, {left: Menu.px(left), top: Menu.px(top), width: Menu.px(width),
                                height: Menu.px(height)});
    d.controls[0].appendChild(panel);
    d.controls[control] = panel;
  },

  porune_dialog_label__deps: ['$Menu'],
  porune_dialog_label: function(id, control, parent, left, top, width, height, text, fontPx) {
    var d = Menu.dialogs[id], label = document.createElement('span');
    label.className = 'label';
    label.textContent = UTF8ToString(text);
    // An empty label keeps its width; one with text grows to the right from its left edge.
    Object.assign(label.style, {left: Menu.px(left), top: Menu.px(top), minWidth: Menu.px(width),
                                height: Menu.px(height), lineHeight: Menu.px(height)});
    if (fontPx) label.style.fontSize = Menu.px(fontPx);
    d.controls[parent].appendChild(label);
    d.controls[control] = label;
  },

  porune_dialog_button__deps: ['$Menu'],
  porune_dialog_button: function(id, control, left, top, width, height, text) {
    var d = Menu.dialogs[id], button = document.createElement('button');
    button.type = 'button';
    button.textContent = UTF8ToString(text);
    Object.assign(button.style, {left: Menu.px(left), top: Menu.px(top), width: Menu.px(width),
                                 height: Menu.px(height)});
    button.addEventListener('click', function() { _porune_dialog_click(id, control); });
    d.controls[0].appendChild(button);
    d.controls[control] = button;
  },

  porune_dialog_text__deps: ['$Menu'],
  porune_dialog_text: function(id, control, text) {
    Menu.dialogs[id].controls[control].textContent = UTF8ToString(text);
  },

  porune_dialog_show__deps: ['$Menu'],
  porune_dialog_show: function(id, focus) {
    var d = Menu.dialogs[id];
    Menu.close();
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

  porune_dialog_wait__deps: ['$Menu'],
  porune_dialog_wait: function(id) {
    return Asyncify.handleSleep(function(wakeUp) { Menu.waking[id] = wakeUp; });
  },

  porune_dialog_wake__deps: ['$Menu'],
  porune_dialog_wake: function(id) {
    var wakeUp = Menu.waking[id];
    delete Menu.waking[id];
    // After the caller's return, so that the waiting code resumes on a stack of its own.
    if (wakeUp) Promise.resolve().then(wakeUp);
  },

  porune_dialog_hide__deps: ['$Menu'],
  porune_dialog_hide: function(id) { Menu.dialogs[id].dialog.close(); },

  porune_dialog_scale__deps: ['$Menu'],
  porune_dialog_scale: function(scale) {
    if (scale === Menu.scale) return;  // a new style for the page only when it changes
    Menu.scale = scale;
    document.documentElement.style.setProperty('--ui', String(scale));
  },
});
