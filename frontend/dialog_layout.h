// The two dialogs' measures, in pixels at 96 dots per inch, for every edition: client sizes,
// font heights, and each control's place relative to its parent's client area.
#pragma once

#include "host.h"

namespace porune::dialog_layout {

struct Box {
  int left, top, width, height;
};

inline constexpr int kWindowFontPx = 12;  // the main window's font; nothing there draws text

// The hint dialog: two raised panels, each reading 横 column 縦 row, and its OK button.
inline constexpr int kHintWidth = 209, kHintHeight = 184, kHintFontPx = 19;  // bold
inline constexpr Box kPanel1{8, 8, 193, 57};
inline constexpr Box kPanel2{9, 76, 193, 57};
inline constexpr Box kHintButton{57, 147, 80, 25};
// Inside a panel; the number labels are empty at first and grow to the right with their text.
inline constexpr Box kAcrossLabel{20, 20, 21, 19};
inline constexpr Box kDownLabel{99, 20, 21, 19};
inline constexpr Box kX1{45, 18, 8, 19};
inline constexpr Box kY1{124, 21, 8, 19};
inline constexpr Box kX2{45, 18, 8, 19};
inline constexpr Box kY2{123, 21, 8, 19};

// Which of the hint dialog's four number labels shows `label`.
template <class Control>
Control HintLabelControl(HintLabel label, Control x1, Control y1, Control x2, Control y2) {
  switch (label) {
    case HintLabel::X1:
      return x1;
    case HintLabel::Y1:
      return y1;
    case HintLabel::X2:
      return x2;
    case HintLabel::Y2:
      return y2;
  }
  return x1;
}

// The no-moves dialog.
inline constexpr int kOverWidth = 231, kOverHeight = 138, kOverFontPx = 12;
inline constexpr Box kNoMovesLabel{30, 22, 177, 33};
inline constexpr int kNoMovesFontPx = 32;
inline constexpr Box kOnceMoreButton{28, 87, 75, 25};
inline constexpr Box kQuitButton{126, 87, 75, 25};

}  // namespace porune::dialog_layout
