// Copyright Orvo Studio authors.
#include "SkiaSG/font_manager.h"

#include "include/ports/SkFontMgr_qt.h"

namespace SkiaSG {

FontManager& FontManager::Get() {
  static FontManager* const instance = new FontManager();
  return *instance;
}

FontManager::FontManager() : font_manager_(CreatePlatformSkFontMgr()) {}

sk_sp<SkFontMgr> CreatePlatformSkFontMgr() {
  return SkFontMgr_New_Qt();
}

}  // namespace SkiaSG
