/*
 * Builds the text font from three families, which Qt tries in order.
 */
#include "ui_font.h"

#include <QStringList>

#include "texts.h"

namespace porune {

QFont GameFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QString::fromUtf8(texts::kFontFace), QString::fromUtf8(texts::kFontStandIn),
                    QString::fromUtf8(texts::kFontStandIn2)});
  // Pixels, unlike points, don't grow with the screen's logical DPI.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace porune
