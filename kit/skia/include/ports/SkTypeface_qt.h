// Copyright Orvo Studio authors.
#ifndef SkTypeface_qt_DEFINED
#define SkTypeface_qt_DEFINED

// Typefaces over Qt raw fonts: the glyphs, advances and metrics of
// `font` (any pixel size; the typeface scales to each SkFont's size). An
// invalid raw font gives the empty typeface, never null. Needs a
// QGuiApplication (Qt's font database).

#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"

class QRawFont;

sk_sp<SkTypeface> SkMakeTypefaceFromQRawFont(const QRawFont& font);

#endif  // SkTypeface_qt_DEFINED
