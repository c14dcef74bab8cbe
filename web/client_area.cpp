#include "client_area.h"

#include <algorithm>
#include <cmath>

#include "layout.h"
#include "page.h"

namespace porune {

namespace {

// In proportion to a board grown past its size; never smaller than the desktop's, so that they
// stay readable beside a board shrunk into a phone.
void ScaleMenuAndDialogs(double cssWidth) {
  porune_dialog_scale(std::max(1.0, cssWidth / kClientWidth));
}

}  // namespace

void ClientArea::Fit(int dpi, double ratio, int across, int down) {
  auto scaled = [dpi](int logical) { return ScaleForDpi(logical, dpi); };
  const int width = scaled(kClientWidth), height = scaled(kClientHeight);
  frame_ = scaled(kFrame);
  boardWidth_ = scaled(kFrame + kBoardWidth) - frame_;
  boardHeight_ = scaled(kFrame + kBoardHeight) - frame_;
  dpi_ = dpi;
  // CSS pixels: the device pixels over the page's ratio, so that at ratios 1 and 2 each device
  // pixel of the canvas is one of the screen.
  cssPerDevice_ = 1 / ratio;
  porune_client_size(width, height, width * cssPerDevice_, height * cssPerDevice_);
  ScaleMenuAndDialogs(width * cssPerDevice_);
  // The frame strips, once for each size: Image1 to Image4. The board is drawn within them.
  porune_client_picture(across, 0, 0);
  porune_client_picture(down, 0, frame_);
  porune_client_picture(across, 0, frame_ + boardHeight_);
  porune_client_picture(down, frame_ + boardWidth_, frame_);
  porune_client_clip(frame_, frame_, boardWidth_, boardHeight_);
}

void ClientArea::ShowAt(int wantedDpi, double ratio) {
  const double cssWidth = ScaleForDpi(kClientWidth, wantedDpi) / ratio;
  const double cssHeight = ScaleForDpi(kClientHeight, wantedDpi) / ratio;
  cssPerDevice_ = dpi_ == wantedDpi ? 1 / ratio : cssWidth / ScaleForDpi(kClientWidth, dpi_);
  porune_client_css(cssWidth, cssHeight);
  ScaleMenuAndDialogs(cssWidth);
}

bool ClientArea::BoardPoint(double cssX, double cssY, int& X, int& Y) const {
  X = static_cast<int>(std::floor(cssX / cssPerDevice_)) - frame_;
  Y = static_cast<int>(std::floor(cssY / cssPerDevice_)) - frame_;
  return X >= 0 && Y >= 0 && X < boardWidth_ && Y < boardHeight_;
}

}  // namespace porune
