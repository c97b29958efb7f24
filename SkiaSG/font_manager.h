// Copyright Orvo Studio authors.
#ifndef SKIASG_FONT_MANAGER_H_
#define SKIASG_FONT_MANAGER_H_

// The process-wide platform font manager of the Skia scene graph: Skia's font
// manager over the system's fonts as Qt's font database knows them. Made on
// first use and kept until the process exits.
//
// Threading: Get() may be called from any thread (one-time initialisation);
// the manager itself is immutable. Needs a QGuiApplication.

#include "include/core/SkFontMgr.h"
#include "include/core/SkRefCnt.h"

namespace SkiaSG {

class FontManager {
 public:
  static FontManager& Get();

  FontManager(const FontManager&) = delete;
  FontManager& operator=(const FontManager&) = delete;

  const sk_sp<SkFontMgr>& font_manager() const { return font_manager_; }

 private:
  FontManager();
  ~FontManager() = delete;  // Never destroyed: lives until exit.

  const sk_sp<SkFontMgr> font_manager_;
};

// A new platform font manager over the system's fonts.
sk_sp<SkFontMgr> CreatePlatformSkFontMgr();

}  // namespace SkiaSG

#endif  // SKIASG_FONT_MANAGER_H_
