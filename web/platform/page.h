// The page's side of the web edition: what C++ asks of the browser, carried out by the library
// files beside this header, one per concern (frame.js, canvas.js, pictures.js, art.js, sound.js,
// input.js, menu.js). The canvas that shows the client area and the board, pictures in numbered
// slots, two sounds, the context menu, the dialogs, the title and the page's own messages. Sizes
// are in the canvas's device pixels unless named CSS pixels. Functions marked "waits" suspend the
// calling C++ code until the browser is done (Asyncify); only one such wait is ever in flight.
#pragma once

#include <cstdint>

extern "C" {

// The page.
void porune_page_title(const char* text);
// Replaces the game with an error message (no board, no input).
void porune_page_error(const char* text);
// The game has ended: the board goes, and the page offers a new game.
void porune_page_ended();
// Tells Resize() the page's device pixel ratio and the room for the client area, at once.
void porune_page_measure();
// Shows or hides the line below the board that suggests turning a device held upright; returns
// the CSS pixels of height that the page's lines below the board now take (0 with none shown).
double porune_page_upright(bool cramped);
// From now on presses, menu picks and resizes reach the game, and the page's title is the last
// one asked for (until then it keeps its own).
void porune_page_listen();
// Lets the browser run what it has waiting (input, a paint, other tasks) before the caller goes on
// (waits): the start comes in steps short enough not to hold the page up.
void porune_page_yield();

// The client area's canvas: `width` x `height` device pixels shown as `cssWidth` x `cssHeight`
// CSS pixels.
void porune_client_size(int width, int height, double cssWidth, double cssHeight);
// Soon, unless porune_client_size() has come first: as porune_client_size(), with the canvas's
// pixels paid for, and the canvas hidden until porune_client_size() shows it.
void porune_client_ready(int width, int height, double cssWidth, double cssHeight);
// Draws picture `slot`, whole, onto the client canvas at (left, top).
void porune_client_picture(int slot, int left, int top);
// Shows the client canvas, as it is, at `cssWidth` x `cssHeight` CSS pixels.
void porune_client_css(double cssWidth, double cssHeight);
// Keeps every later drawing onto the client canvas within the rectangle (the board's place),
// until the canvas is sized again.
void porune_client_clip(int left, int top, int width, int height);

// The board, drawn straight onto the client canvas (a page shows a canvas only once the task
// that draws is over, so no half-drawn board ever shows).
// Fills the rectangle with the colour.
void porune_board_fill(int r, int g, int b, int left, int top, int width, int height);
// Draws the `width` x `height` part of picture `slot` at (sourceLeft, sourceTop) at (left, top),
// through its transparency.
void porune_board_picture(int slot, int sourceLeft, int sourceTop, int width, int height, int left,
                          int top);
// The same for a part whose pixels are all opaque, as they are or inverted.
void porune_board_opaque(int slot, int sourceLeft, int sourceTop, int width, int height, int left,
                         int top, bool inverted);
// Inverts every colour in the rectangle.
void porune_board_invert(int left, int top, int width, int height);
// Makes the twins of the tiles in picture `slot` that opaque parts are drawn from (as they are
// and inverted) when the page idles, and then calls porune_board_prepared().
void porune_board_prepare(int slot);

// Pictures: fetched and decoded from the site once (waits); false when that failed.
bool porune_picture_load(int slot, const char* url);
// Starts fetching a picture without waiting; porune_art_arrived() follows once it is there.
void porune_picture_fetch(int slot, const char* url);
bool porune_picture_ready(int slot);
// Whether picture `slot` was fetched and decoded, ready or let go since by
// porune_picture_release(); its size answers in either case.
bool porune_picture_known(int slot);
int porune_picture_width(int slot);
int porune_picture_height(int slot);
// Lets the decoded pixels of fetched picture `slot` go where only the art worker makes art from
// it: it is no longer ready, but known, and art is still made from it (its bytes stay fetched);
// porune_picture_fetch() decodes it again.
void porune_picture_release(int slot);
// Reads picture `slot` as 8-bit RGBA with straight alpha into `rgba` (width x height x 4 bytes).
void porune_picture_read(int slot, std::uint8_t* rgba);
// How each row of each of the `count` pictures side by side in picture `slot` covers, where the
// art worker made it with the picture: into `cover[n * height + row]` (a porune::Cover), and
// true; false, leaving `cover` alone, for a picture that came otherwise.
bool porune_picture_cover(int slot, int count, std::uint8_t* cover);
// Makes picture `slot` from 8-bit RGBA with straight alpha.
void porune_picture_write(int slot, const std::uint8_t* rgba, int width, int height);

// Starts making picture `slot` away from the page's main thread: the strip of `count` pictures
// side by side in picture `source` (ready, or fetched and not yet decoded), made for `dpi` by the
// shared ArtForDpi with pictures of `logicalWidth` x `logicalHeight` logical pixels.
// porune_art_arrived() follows, the picture ready unless making it failed or a later call for the
// same slot superseded it. False when the page cannot make art that way (the caller makes it
// itself).
bool porune_art_make(int slot, int source, int count, int logicalWidth, int logicalHeight, int dpi);
// Whether picture `slot` is being made.
bool porune_art_making(int slot);
// Waits until no art is being made (waits).
void porune_art_wait();
// Gives picture `slot` up (and stops making it): it is no longer ready.
void porune_picture_drop(int slot);
// The board about to be drawn is drawn from the drawing its density asks for (`own`), or from a
// smaller one until that is in: the page marks the client canvas so (data-art "own" or
// "smaller"), for whoever checks what it shows.
void porune_art_on_show(bool own);

// Sounds: fetched and decoded once, started without waiting by porune_sound_fetch(); opening
// waits until the sound is there. False with the reason in `reason` when that failed.
void porune_sound_fetch(int slot, const char* url);
bool porune_sound_open(int slot, const char* url, char* reason, int reasonSize);
// Starts the sound and returns at once; a sound still playing plays on.
void porune_sound_play(int slot);

// The tick: from now on porune_tick() is called every `milliseconds`; 0 stops it.
void porune_timer(int milliseconds);

// The context menu: its items, and showing it at a point of the client canvas in CSS pixels.
void porune_menu_create(const char* first, const char* second);
void porune_menu_popup(double cssX, double cssY);

// Dialogs, each with an id; controls with ids of their own, placed in CSS pixels relative to
// their parent (0: the dialog's client area), at the scale last given.
void porune_dialog_create(int dialog, const char* caption, int width, int height, int fontPx,
                          bool bold);
void porune_dialog_panel(int dialog, int control, int left, int top, int width, int height);
void porune_dialog_label(int dialog, int control, int parent, int left, int top, int width,
                         int height, const char* text, int fontPx);
void porune_dialog_button(int dialog, int control, int left, int top, int width, int height,
                          const char* text);
void porune_dialog_text(int dialog, int control, const char* text);
// Shows the dialog modally with the focus on `focus` (the page takes no other input meanwhile).
void porune_dialog_show(int dialog, int focus);
// Waits until porune_dialog_wake() for this dialog.
void porune_dialog_wait(int dialog);
void porune_dialog_wake(int dialog);
void porune_dialog_hide(int dialog);
// Shows the context menu and every dialog at `scale` times their measures (1 at first).
void porune_dialog_scale(double scale);

// What the page calls, in C++.
void porune_tick();
void porune_mouse_down(int button, double cssX, double cssY);
void porune_mouse_up(int button, double cssX, double cssY);
void porune_menu_pick(int item);
void porune_dialog_click(int dialog, int control);
void porune_resize(double devicePixelRatio, double cssWidth, double cssHeight);
void porune_art_arrived();
// The idle moment that porune_board_prepare asked for has come: the board's twins are made.
void porune_board_prepared();
}
