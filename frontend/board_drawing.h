// How a tick draws the board, written once for every front end: after the background, the cells
// row by row from the top and each row from the left; a tile's picture through its mask, for a
// selected tile then the inversion of its whole 36 x 54 rectangle, and for a vanishing tile its
// frame, after which it moves one frame on. The canvas operations are each front end's own.
// A tick that changes a few cells redraws, within their rectangles, only the pieces whose look
// changed, each as that order would leave it, so its pixels are those of a whole drawing; the front
// end hands on only what it redrew.
#pragma once

#include <algorithm>
#include <cstdint>

#include "board.h"
#include "game.h"
#include "layout.h"
#include "strip_cover.h"

namespace porune {

// Where the cells' pictures go on a canvas, in that canvas's own pixels: where each column and row
// begins and a tile picture's size. A front end drawing at a device pixel ratio above 1 rounds
// each place to whole device pixels on its own, so the board keeps its proportions.
struct CellPlaces {
  int left[kColumns];
  int top[kRows];
  int tileWidth;
  int tileHeight;

  // The places at device pixel ratio 1: columns 36 apart, rows 46 apart, pictures 36 x 54.
  static constexpr CellPlaces Logical() {
    CellPlaces places{};
    for (std::int32_t x = 0; x < kColumns; ++x)
      places.left[x] = x * kCellWidth;
    for (std::int32_t y = 0; y < kRows; ++y)
      places.top[y] = y * kCellPitch;
    places.tileWidth = kCellWidth;
    places.tileHeight = kTileHeight;
    return places;
  }

  // The places at `dpi` dots per inch: each logical place and the picture's size scaled on its
  // own to whole device pixels (ScaleForDpi), so the board keeps its proportions. At kBaseDpi
  // they are Logical().
  static constexpr CellPlaces ForDpi(int dpi) {
    CellPlaces places{};
    for (std::int32_t x = 0; x < kColumns; ++x)
      places.left[x] = ScaleForDpi(x * kCellWidth, dpi);
    for (std::int32_t y = 0; y < kRows; ++y)
      places.top[y] = ScaleForDpi(y * kCellPitch, dpi);
    places.tileWidth = ScaleForDpi(kCellWidth, dpi);
    places.tileHeight = ScaleForDpi(kTileHeight, dpi);
    return places;
  }
};
inline constexpr CellPlaces kLogicalPlaces = CellPlaces::Logical();

// `canvas` offers Picture(left, top, index) and Invert(left, top, width, height). Returns true
// when a vanishing cell was met.
template <class Canvas>
bool DrawCells(TCell (&board)[kColumns][kRows], Canvas& canvas,
               const CellPlaces& places = kLogicalPlaces) {
  bool vanishing = false;
  for (std::int32_t y = 0; y < kRows; ++y) {
    for (std::int32_t x = 0; x < kColumns; ++x) {
      TCell& cell = board[x][y];
      const int px = places.left[x];
      const int py = places.top[y];
      switch (cell.State) {
        case tsPresent:
          canvas.Picture(px, py, cell.Kind);
          break;
        case tsSelected:
          canvas.Picture(px, py, cell.Kind);
          canvas.Invert(px, py, places.tileWidth, places.tileHeight);
          break;
        case tsVanishing:
          vanishing = true;
          canvas.Picture(px, py, cell.Kind);
          Game::AdvanceVanishing(cell);
          break;
        default:  // empty: the background shows
          break;
      }
    }
  }
  return vanishing;
}

// A rectangle of canvas pixels: columns left..right-1, rows top..bottom-1.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  PixelRect Intersect(const PixelRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  bool operator==(const PixelRect&) const = default;
};

// Where cell (x, y)'s picture lies: everything a change of that cell can alter.
constexpr PixelRect CellRect(const CellPlaces& places, std::int32_t x, std::int32_t y) {
  return {places.left[x], places.top[y], places.left[x] + places.tileWidth,
          places.top[y] + places.tileHeight};
}

// What a tick has to draw: the whole board, or the cells listed (none when nothing changed), each
// with what it held when the board was last drawn. After DrawChangedCells, shown[i] is the part of
// cell i's rectangle that was drawn anew (empty when its change did not show): all a front end
// hands on.
struct BoardChanges {
  // Above this many changed cells (a new deal, a board given up) one whole drawing costs less
  // than the cells' rectangles one by one.
  static constexpr int kMostCells = kCells / 2;

  bool whole = false;
  int count = 0;
  std::int8_t x[kCells] = {};
  std::int8_t y[kCells] = {};
  PixelRect shown[kCells] = {};
  TCell old[kCells] = {};                     // cell i's kind and state as last drawn
  std::uint8_t listed[kColumns][kRows] = {};  // where each cell is listed, or kUnlisted

  static constexpr std::uint8_t kUnlisted = 0xFF;
  static_assert(kCells < kUnlisted);

  bool Any() const { return whole || count > 0; }
  // What cell (x, y) of `board` held when the board was last drawn: a listed cell's old kind and
  // state, any other's as they are now.
  const TCell& Before(const TCell (&board)[kColumns][kRows], std::int32_t x, std::int32_t y) const {
    const std::uint8_t i = listed[x][y];
    return i == kUnlisted ? board[x][y] : old[i];
  }
};

namespace drawing_detail {

// The neighbours of a cell, in the whole drawing's order, whose pictures reach into its
// rectangle and that hold a tile now or did when it was last drawn.
struct Neighbours {
  static constexpr int kMost = 9;
  int count = 0;
  // The picture's rectangle within the cell's. Plain fields: a PixelRect's zeroing of all of
  // them at each drawing showed in its cost.
  struct Part {
    int left, top, right, bottom;
  } part[kMost];
  int left[kMost];  // where the picture is placed
  int top[kMost];
  const TCell* now[kMost];
  const TCell* before[kMost];
};

// What shows in a piece of a cell's rectangle, from the bottom up: the background or an opaque
// picture, then the pictures and inversions over it. A plain piece has only inversions and clear
// rows over its base, so it is its base, inverted when `inverted`. Left uninitialised by its
// default constructor, for the arrays of pieces a tick keeps on its stack; StackOf() sets every
// field that is read.
struct Stack {
  static constexpr int kMost = 2 * Neighbours::kMost;
  std::int8_t base;  // the neighbour whose opaque picture is at the bottom, -1 for the background
  std::int8_t baseKind;
  bool plain;
  bool inverted;             // a plain piece's base, or any other's base by its own selection
  std::int8_t count;         // the steps over the base of a piece that is not plain
  std::int8_t layer[kMost];  // a step's neighbour
  std::int8_t kind[kMost];   // a step's picture, or -1 for an inversion
};
static_assert(kPictureCount < 128, "a picture's index fits a Stack");

inline bool operator==(const Stack& a, const Stack& b) {
  if (a.base != b.base || a.plain != b.plain || a.count != b.count || a.inverted != b.inverted)
    return false;
  if (a.base >= 0 && a.baseKind != b.baseKind) return false;
  for (int i = 0; i < a.count; ++i) {
    if (a.layer[i] != b.layer[i] || a.kind[i] != b.kind[i]) return false;
  }
  return true;
}

// What the whole drawing of the board that `cells` (Neighbours::now or ::before) point into leaves
// in `piece`, which lies within each neighbour's part or outside it, set in `s` field by field (a
// Stack built apart and then copied whole is read back before its bytes have settled, which costs
// more than the work).
// `within` has bit k set where `piece` lies within neighbour k's part.
inline void StackOf(const Neighbours& n, const TCell* const (&cells)[Neighbours::kMost],
                    unsigned within, const PixelRect& piece, const StripCover& cover, Stack& s) {
  auto covers = [&](int k) { return (within >> k & 1u) != 0 && cells[k]->State != tsEmpty; };
  s.base = -1;
  s.baseKind = 0;
  s.plain = true;
  s.count = 0;
  bool inverted = false;
  // From the last drawn down to the first opaque picture.
  for (int k = n.count - 1; k >= 0; --k) {
    if (!covers(k)) continue;
    const TCell& cell = *cells[k];
    if (cell.State == tsSelected) inverted = !inverted;
    const Cover c = cover.Rows(cell.Kind, piece.top - n.top[k], piece.bottom - n.top[k]);
    if (c == Cover::kOpaque) {
      s.base = static_cast<std::int8_t>(k);
      s.baseKind = static_cast<std::int8_t>(cell.Kind);
      break;
    }
    if (c == Cover::kMixed) s.plain = false;
  }
  s.inverted = inverted;
  if (s.plain) return;
  // Not plain: the base inverted by its own selection only, then every step over it, in the
  // drawing's order.
  s.inverted = s.base >= 0 && cells[s.base]->State == tsSelected;
  for (int k = s.base + 1; k < n.count; ++k) {
    if (!covers(k)) continue;
    const TCell& cell = *cells[k];
    if (cover.Rows(cell.Kind, piece.top - n.top[k], piece.bottom - n.top[k]) != Cover::kClear) {
      s.layer[s.count] = static_cast<std::int8_t>(k);
      s.kind[s.count++] = static_cast<std::int8_t>(cell.Kind);
    }
    if (cell.State == tsSelected) {
      s.layer[s.count] = static_cast<std::int8_t>(k);
      s.kind[s.count++] = -1;
    }
  }
}

// A piece of a cell's rectangle and what shows in it. Left uninitialised by its default
// constructor, like Stack.
struct Piece {
  int left, top, right, bottom;
  Stack stack;
};

// Adds an edge to a few kept in order, unless it is there already.
inline void AddEdge(int* edges, int& count, int edge) {
  int at = count;
  for (; at > 0 && edges[at - 1] >= edge; --at) {
    if (edges[at - 1] == edge) return;
  }
  for (int i = count; i > at; --i)
    edges[i] = edges[i - 1];
  edges[at] = edge;
  ++count;
}

}  // namespace drawing_detail

// Draws the listed cells' rectangles of a board drawn before, each as a whole drawing would leave
// it, and of each only the pieces whose look changed since the board was last drawn: the
// background, then every picture that reaches into a piece (and its inversion) in the whole
// drawing's order, clipped to the piece; where a piece's topmost picture is opaque throughout it,
// that picture alone. Each vanishing cell then moves one frame on, once. `canvas` offers
// Fill(rect, inverted) of the background (inverted: as an inversion would leave it),
// Opaque(left, top, index, part, inverted) copying the part (within the picture placed at left,
// top) of a picture whose rows there are all opaque, inverted or not, PicturePart(left, top,
// index, part) drawing the part of a picture through its mask, and Invert(left, top, width,
// height). Sets changes.shown. Returns true when a vanishing cell was met.
template <class Canvas>
bool DrawChangedCells(TCell (&board)[kColumns][kRows], BoardChanges& changes, Canvas& canvas,
                      const CellPlaces& places = kLogicalPlaces,
                      const StripCover& cover = StripCover()) {
  using drawing_detail::Neighbours;
  using drawing_detail::Piece;
  using drawing_detail::Stack;
  constexpr int kMostEdges = 2 * Neighbours::kMost + 2;
  bool vanishing = false;
  Neighbours n;
  for (int i = 0; i < changes.count; ++i) {
    const std::int32_t cx = changes.x[i];
    const std::int32_t cy = changes.y[i];
    const PixelRect area = CellRect(places, cx, cy);
    // A picture is less than two pitches tall and about one wide: only the neighbours reach in.
    n.count = 0;
    int xs[kMostEdges], ys[kMostEdges];
    int xCount = 0, yCount = 0;
    xs[xCount++] = area.left;
    xs[xCount++] = area.right;
    ys[yCount++] = area.top;
    ys[yCount++] = area.bottom;
    // Columns beside this one reach in only where rounding makes a picture wider than its pitch.
    const std::int32_t fromX =
        cx > 0 && places.left[cx - 1] + places.tileWidth > area.left ? cx - 1 : cx;
    const std::int32_t toX = cx + 1 < kColumns && places.left[cx + 1] < area.right ? cx + 1 : cx;
    for (std::int32_t y = std::max(0, cy - 1); y <= std::min(kRows - 1, cy + 1); ++y) {
      for (std::int32_t x = fromX; x <= toX; ++x) {
        const TCell& before = changes.Before(board, x, y);
        if (board[x][y].State == tsEmpty && before.State == tsEmpty) continue;
        const PixelRect part = CellRect(places, x, y).Intersect(area);
        if (part.Empty()) continue;
        const int k = n.count++;
        n.part[k] = {part.left, part.top, part.right, part.bottom};
        n.left[k] = places.left[x];
        n.top[k] = places.top[y];
        n.now[k] = &board[x][y];
        n.before[k] = &before;
        drawing_detail::AddEdge(xs, xCount, part.left);
        drawing_detail::AddEdge(xs, xCount, part.right);
        drawing_detail::AddEdge(ys, yCount, part.top);
        drawing_detail::AddEdge(ys, yCount, part.bottom);
      }
    }

    // The pieces of the grid those edges make whose look changed; runs of them with the same look
    // merged along each band, and with the same run of the band above.
    Piece open[kMostEdges];
    int openCount = 0;
    PixelRect shown;
    auto draw = [&](const Piece& p) {
      const Stack& s = p.stack;
      const PixelRect r{p.left, p.top, p.right, p.bottom};
      if (s.base < 0)
        canvas.Fill(r, s.inverted);
      else
        canvas.Opaque(n.left[s.base], n.top[s.base], s.baseKind, r, s.inverted);
      for (int k = 0; k < s.count; ++k) {
        if (s.kind[k] < 0)
          canvas.Invert(r.left, r.top, r.Width(), r.Height());
        else
          canvas.PicturePart(n.left[s.layer[k]], n.top[s.layer[k]], s.kind[k], r);
      }
      shown = shown.Empty()
                  ? r
                  : PixelRect{std::min(shown.left, r.left), std::min(shown.top, r.top),
                              std::max(shown.right, r.right), std::max(shown.bottom, r.bottom)};
    };
    Piece band[kMostEdges];
    for (int by = 0; by + 1 < yCount; ++by) {
      int bandCount = 0;
      for (int bx = 0; bx + 1 < xCount; ++bx) {
        const PixelRect piece{xs[bx], ys[by], xs[bx + 1], ys[by + 1]};
        unsigned within = 0;
        for (int k = 0; k < n.count; ++k) {
          const Neighbours::Part& part = n.part[k];
          if (part.left <= piece.left && piece.right <= part.right && part.top <= piece.top &&
              piece.bottom <= part.bottom)
            within |= 1u << k;
        }
        Piece& next = band[bandCount];
        Stack before;
        drawing_detail::StackOf(n, n.now, within, piece, cover, next.stack);
        drawing_detail::StackOf(n, n.before, within, piece, cover, before);
        if (next.stack == before) continue;
        if (bandCount > 0 && band[bandCount - 1].right == piece.left &&
            band[bandCount - 1].stack == next.stack) {
          band[bandCount - 1].right = piece.right;
        } else {
          next.left = piece.left;
          next.top = piece.top;
          next.right = piece.right;
          next.bottom = piece.bottom;
          ++bandCount;
        }
      }
      // Each open piece goes on down where this band has the same run; the others are done.
      int stillOpen = 0;
      for (int k = 0; k < openCount; ++k) {
        bool merged = false;
        for (int b = 0; b < bandCount && !merged; ++b) {
          if (band[b].left == open[k].left && band[b].right == open[k].right &&
              band[b].stack == open[k].stack) {
            open[k].bottom = band[b].bottom;
            band[b].right = band[b].left;  // taken
            merged = true;
          }
        }
        if (!merged)
          draw(open[k]);
        else if (stillOpen++ != k)
          open[stillOpen - 1] = open[k];
      }
      openCount = stillOpen;
      for (int b = 0; b < bandCount; ++b) {
        if (band[b].right > band[b].left) open[openCount++] = band[b];
      }
    }
    for (int k = 0; k < openCount; ++k)
      draw(open[k]);
    changes.shown[i] = shown;
  }
  // Every vanishing cell is a changed one: it moves on after all rectangles have shown it.
  for (int i = 0; i < changes.count; ++i) {
    TCell& cell = board[changes.x[i]][changes.y[i]];
    if (cell.State == tsVanishing) {
      vanishing = true;
      Game::AdvanceVanishing(cell);
    }
  }
  return vanishing;
}

// The board a picture was last drawn from. Drawing depends on nothing else, so a board that has
// not changed since would give the same picture again.
class DrawnBoard {
 public:
  // What must be drawn to show `board`: the whole board when none is remembered (the first
  // drawing, or one after Forget()) or when more than BoardChanges::kMostCells cells changed,
  // otherwise each cell whose kind or state changed and each vanishing cell, with the board as
  // last drawn. Remembers `board`.
  void Compare(const TCell (&board)[kColumns][kRows], BoardChanges& changes) {
    changes.whole = !remembered_;
    changes.count = 0;
    std::fill(&changes.listed[0][0], &changes.listed[0][0] + kCells, BoardChanges::kUnlisted);
    // Column by column, as the board lies in memory.
    for (std::int32_t x = 0; x < kColumns; ++x) {
      for (std::int32_t y = 0; y < kRows; ++y) {
        TCell& last = last_[x][y];
        const TCell& now = board[x][y];
        if (last.Kind != now.Kind || last.State != now.State || now.State == tsVanishing) {
          const int i = changes.count++;
          changes.x[i] = static_cast<std::int8_t>(x);
          changes.y[i] = static_cast<std::int8_t>(y);
          changes.old[i] = last;
          changes.listed[x][y] = static_cast<std::uint8_t>(i);
          last = now;
        }
      }
    }
    if (changes.count > BoardChanges::kMostCells) changes.whole = true;
    if (changes.whole) changes.count = 0;
    remembered_ = true;
  }

  // True when `board` differs from the one remembered (or none is yet), or holds a vanishing
  // tile, which moves on at each drawing; remembers `board`.
  bool Changed(const TCell (&board)[kColumns][kRows]) {
    BoardChanges changes;
    Compare(board, changes);
    return changes.Any();
  }
  // Forgets the board, so that the next Compare() asks for the whole board (and Changed()
  // answers true): a new picture must be drawn.
  void Forget() { remembered_ = false; }

 private:
  TCell last_[kColumns][kRows] = {};
  bool remembered_ = false;
};

}  // namespace porune
