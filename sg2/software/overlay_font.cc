// Copyright Orvo Studio authors.
#include "sg2/software/overlay_font.h"

#include <QtCore/QStringList>
#include <QtGui/QFontDatabase>

namespace sg2::software {

QFont OverlayFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamilies({QStringLiteral("Menlo"), QStringLiteral("SF Mono"), QStringLiteral("Monaco"),
                    QStringLiteral("Courier New"), QStringLiteral("Courier")});
  font.setPixelSize(10);
  font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
  font.setFixedPitch(true);
  return font;
}

}  // namespace sg2::software
