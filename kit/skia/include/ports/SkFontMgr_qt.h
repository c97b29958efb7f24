// Copyright Orvo Studio authors.
#ifndef SkFontMgr_qt_DEFINED
#define SkFontMgr_qt_DEFINED

// A font manager over Qt's font database (the system's fonts and those the
// application registered). Needs a QGuiApplication.

#include "include/core/SkFontMgr.h"

sk_sp<SkFontMgr> SkFontMgr_New_Qt();

#endif  // SkFontMgr_qt_DEFINED
