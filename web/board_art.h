// The pictures the client area is drawn with at each density, in the page's picture slots: the
// drawings as fetched, and art made from them (away from the page's main thread where the page
// can) for a density that needs none as it is, kept for the last four densities shown so that
// turning back to one costs nothing. A density that asks for a drawing larger than 2x
// (frontend/art.h) is drawn first from the 2x drawing, as fetched at the start; its own drawing
// is fetched once that art is on show, and the board is drawn anew from it once it is in. A
// drawing the board on show is not drawn with as it is is not kept decoded in the page: the art
// worker makes art from its bytes, and it is decoded again only where the page needs its pixels.
#pragma once

#include <array>
#include <string>

namespace porune {

class BoardArt {
 public:
  // Whether `dpi` is drawn with art made for it rather than with drawings as fetched.
  static bool MakesArtFor(int dpi);
  // The density the drawings that the start fetches for `dpi` are drawn for as fetched: 96 or
  // 192.
  static int FetchedDpiFor(int dpi);

  // Starts fetching the drawings `dpi` needs, and making its art as soon as their bytes are in:
  // the small frame strips first, made while the tiles are still on their way.
  void Start(int dpi);
  // Waits for the drawings `dpi` needs; false, with the file that could not be had in
  // `failed`, when one cannot.
  bool Load(int dpi, std::string& failed);
  // Whether the art for `dpi` is there, then in `slots` (the tiles, the horizontal and the
  // vertical frame strip); asks for what is missing otherwise. With `ahead`, pictures not yet
  // fetched and art that only the main thread could make are left for when they are needed.
  bool Ready(int dpi, int (&slots)[3], bool ahead = false);
  // The art for `dpi` that Ready() last gave is on show now: it is the last that another
  // density's art replaces. Art from a smaller drawing than `dpi` asks for has its drawing
  // fetched now.
  void Shown(int dpi);
  // Whether the art on show for `dpi` can now be made from a larger drawing than it was.
  bool Sharper(int dpi) const;
  // How many times art has been put on show: a new showing is a board to draw anew.
  unsigned Showings() const { return showings_; }

 private:
  // The set of made art kept for `dpi` from the drawings at `scale`, claimed when there is none.
  int MadeFor(int dpi, int scale);

  static constexpr int kKeptDensities = 4;
  struct Made {
    int dpi = 0;
    int scale = 0;       // of the drawings it is made from
    unsigned shown = 0;  // when it was last put on show
  };
  std::array<Made, kKeptDensities> made_{};
  unsigned shows_ = 0;
  int onShow_ = 0;       // the density on show, 0 before the first
  int onShowScale_ = 0;  // the scale of the drawings its art is made from
  int scaleOf_ = 0;      // that scale for the art Ready() last gave
  unsigned showings_ = 0;
};

}  // namespace porune
