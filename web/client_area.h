// The client canvas on the page: its device size at a density, the CSS size it is shown at, the
// four frame strips drawn on it around the board, and the mapping of a CSS point on it to a pixel
// of the board. The menu and the dialogs take their scale from it.
#pragma once

namespace porune {

class ClientArea {
 public:
  // Sizes the canvas for `dpi` at the page's device pixel ratio `ratio` and draws on it the frame
  // strips of picture slots `across` (above and below the board) and `down` (beside it).
  void Fit(int dpi, double ratio, int across, int down);
  // Shows the canvas at the size that `wantedDpi` gives it: as drawn where it was fitted for
  // another density, scaled by the browser until the art for `wantedDpi` is there; presses map
  // through that size.
  void ShowAt(int wantedDpi, double ratio);
  // The board's device pixel under CSS point (cssX, cssY) of the canvas; false on a frame strip.
  bool BoardPoint(double cssX, double cssY, int& X, int& Y) const;

  // Device pixels: where the board begins on the canvas, and its size.
  int Frame() const { return frame_; }
  int BoardWidth() const { return boardWidth_; }
  int BoardHeight() const { return boardHeight_; }

 private:
  int dpi_ = 0;  // what the canvas is fitted for
  int frame_ = 0, boardWidth_ = 0, boardHeight_ = 0;
  double cssPerDevice_ = 1;
};

}  // namespace porune
