/*
 * Creates the game's fonts with a face picked from three candidate names. The first GameFont makes
 * Face() ask GDI for each name in turn until one is installed; later fonts reuse that answer. Each
 * GameFont owns its font handle and deletes it when destroyed.
 */
#include "ui_font.h"

#include <string>

#include "texts.h"
#include "wide.h"

namespace porune {
namespace {

// GDI calls this only for a matching font, so being called at all is the answer.
int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

bool Installed(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  // Copies at most 31 characters, so the last one stays zero and ends the name.
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, Found, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// Chosen once for the run.
const std::wstring& Face() {
  static const std::wstring face = [] {
    for (const char* name : {texts::kFontFace, texts::kFontStandIn, texts::kFontStandIn2}) {
      std::wstring candidate = Wide(name);
      if (Installed(candidate)) return candidate;
    }
    return Wide(texts::kFontFace);
  }();
  return face;
}

}  // namespace

GameFont::GameFont(int pixelHeight, bool bold) {
  LOGFONTW font{};
  font.lfHeight = -pixelHeight;  // the character height, as the layout gives it
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  Face().copy(font.lfFaceName, LF_FACESIZE - 1);
  font_ = CreateFontIndirectW(&font);
}

GameFont::~GameFont() {
  if (font_ != nullptr) DeleteObject(font_);
}

}  // namespace porune
