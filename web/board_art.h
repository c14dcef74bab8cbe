// The pictures the client area is drawn with at each density, in the page's picture slots: the
// 1x and the 2x drawings as fetched, and art made from them (away from the page's main thread
// where the page can) for a density that needs neither as it is, kept for the last four densities
// shown so that turning back to one costs nothing.
#pragma once

#include <array>
#include <string>

namespace porune {

class BoardArt {
 public:
  // Whether `dpi` is drawn with art made for it rather than with drawings as fetched.
  static bool MakesArtFor(int dpi);
  // The density the drawings that `dpi` is made from are drawn for as fetched: 96 or 192.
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
  // The art for `dpi` is on show now: it is the last that another density's art replaces.
  void Shown(int dpi);

 private:
  // The set of made art kept for `dpi`, claimed for it when it has none.
  int MadeFor(int dpi);

  static constexpr int kKeptDensities = 4;
  struct Made {
    int dpi = 0;
    unsigned shown = 0;  // when it was last put on show
  };
  std::array<Made, kKeptDensities> made_{};
  unsigned shows_ = 0;
  int onShow_ = 0;  // the density on show, 0 before the first
};

}  // namespace porune
