#include "board_renderer.h"

#include "board_drawing.h"
#include "picture.h"
#include "picture_strip.h"

namespace porune {
namespace {

struct GdiCanvas {
  HDC dc;
  const PictureStrip& strip;
  void Picture(int left, int top, int index) { strip.Draw(dc, left, top, index); }
  void Invert(int left, int top, int width, int height) {
    PatBlt(dc, left, top, width, height, DSTINVERT);
  }
};

// Draws pieces of the buffer `back`: through GDI, and an opaque picture's rows straight into its
// memory.
struct GdiPartCanvas {
  Picture& back;
  const PictureStrip& strip;
  HBRUSH background;
  bool gdiDrew = true;       // GDI may have drawn since the buffer's memory was last written
  bool maskColours = false;  // the buffer's colours that turn a mask into colours are set

  // The background, or what DSTINVERT leaves on it.
  void Fill(const PixelRect& area, bool inverted) {
    const RECT rect = ToRect(area);
    FillRect(back.Canvas(), &rect, background);
    if (inverted) Invert(area.left, area.top, area.Width(), area.Height());
    gdiDrew = true;
  }
  void PicturePart(int left, int top, int index, const PixelRect& part) {
    if (!maskColours) {
      SetTextColor(back.Canvas(), RGB(0, 0, 0));
      SetBkColor(back.Canvas(), RGB(255, 255, 255));
      maskColours = true;
    }
    strip.DrawPart(back.Canvas(), left, top, index, ToRect(part));
    gdiDrew = true;
  }
  void Invert(int left, int top, int width, int height) {
    PatBlt(back.Canvas(), left, top, width, height, DSTINVERT);
    gdiDrew = true;
  }
  // A part of a picture whose rows there are all opaque: its pixels, or their inversion, copied
  // into the buffer's memory once what GDI drew before has landed there.
  void Opaque(int left, int top, int index, const PixelRect& part, bool inverted) {
    if (gdiDrew) GdiFlush();
    gdiDrew = false;
    strip.CopyPart(back, left, top, index, ToRect(part), inverted);
  }
};

}  // namespace

bool DrawBoard(HDC back, int width, int height, HBRUSH background, const PictureStrip& strip,
               TCell (&board)[kColumns][kRows], const CellPlaces& places) {
  const RECT all{0, 0, width, height};
  FillRect(back, &all, background);
  // The masks turn into colours through these two.
  SetTextColor(back, RGB(0, 0, 0));
  SetBkColor(back, RGB(255, 255, 255));
  GdiCanvas canvas{back, strip};
  return DrawCells(board, canvas, places);
}

bool DrawBoardChanges(Picture& back, HBRUSH background, const PictureStrip& strip,
                      TCell (&board)[kColumns][kRows], BoardChanges& changes,
                      const CellPlaces& places) {
  GdiPartCanvas canvas{back, strip, background};
  return DrawChangedCells(board, changes, canvas, places, strip.Cover());
}

}  // namespace porune
