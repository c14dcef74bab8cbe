#include "board_renderer.h"

#include "board_drawing.h"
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

struct GdiPartCanvas : GdiCanvas {
  HBRUSH background;
  // The background, or what DSTINVERT leaves on it.
  void Fill(const PixelRect& area, bool inverted) {
    const RECT rect = ToRect(area);
    FillRect(dc, &rect, background);
    if (inverted) Invert(area.left, area.top, area.Width(), area.Height());
  }
  void PicturePart(int left, int top, int index, const PixelRect& part) {
    strip.DrawPart(dc, left, top, index, ToRect(part));
  }
  // A part of a picture whose rows there are all opaque: one copy of its pixels, or of their
  // inversion.
  void Opaque(int left, int top, int index, const PixelRect& part, bool inverted) {
    strip.CopyPart(dc, left, top, index, ToRect(part), inverted);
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

bool DrawBoardChanges(HDC back, HBRUSH background, const PictureStrip& strip,
                      TCell (&board)[kColumns][kRows], BoardChanges& changes,
                      const CellPlaces& places) {
  SetTextColor(back, RGB(0, 0, 0));
  SetBkColor(back, RGB(255, 255, 255));
  GdiPartCanvas canvas{{back, strip}, background};
  return DrawChangedCells(board, changes, canvas, places, strip.Cover());
}

}  // namespace porune
