// The game's one face for text, with the Japanese (Shift-JIS) character set, at a height in
// pixels: "ＭＳ Ｐゴシック" where the system has it, otherwise its metric-compatible stand-in when
// that is installed, otherwise the system's own replacement for the name.
#pragma once

#include <windows.h>

namespace porune {

class GameFont {
 public:
  explicit GameFont(int pixelHeight, bool bold = false);
  ~GameFont();
  GameFont(const GameFont&) = delete;
  GameFont& operator=(const GameFont&) = delete;

  HFONT Handle() const { return font_; }

 private:
  HFONT font_;
};

}  // namespace porune
