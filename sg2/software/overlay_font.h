// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_OVERLAY_FONT_H_
#define SG2_SOFTWARE_OVERLAY_FONT_H_

#include <QtGui/QFont>

namespace sg2::software {

// The small fixed-pitch font of the diagnostic overlays.
QFont OverlayFont();

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_OVERLAY_FONT_H_
