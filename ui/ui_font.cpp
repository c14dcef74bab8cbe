/*
 * Builds a font from three Japanese families, tried in order, with its size in pixels rather than
 * points.
 */
#include "ui_font.h"

#include <QStringList>

namespace porune {

QFont GameFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("IPAGothic")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace porune
