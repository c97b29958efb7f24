// Copyright Orvo Studio authors.
#ifndef SkFontMgr_DEFINED
#define SkFontMgr_DEFINED

// Finds and loads typefaces. Thread-safe.

#include "include/core/SkData.h"
#include "include/core/SkFontStyle.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkString.h"
#include "include/core/SkTypeface.h"

class SK_API SkFontMgr : public SkRefCnt {
 public:
  int countFamilies() const { return this->onCountFamilies(); }
  void getFamilyName(int index, SkString* familyName) const {
    this->onGetFamilyName(index, familyName);
  }
  // The closest face of the family (the default family for null); null
  // when nothing matches.
  sk_sp<SkTypeface> matchFamilyStyle(const char familyName[], const SkFontStyle& style) const {
    return this->onMatchFamilyStyle(familyName, style);
  }
  sk_sp<SkTypeface> legacyMakeTypeface(const char familyName[], SkFontStyle style) const {
    return this->onMatchFamilyStyle(familyName, style);
  }
  // Null when the bytes are not a font.
  sk_sp<SkTypeface> makeFromData(sk_sp<SkData> data, int ttcIndex = 0) const {
    return this->onMakeFromData(std::move(data), ttcIndex);
  }
  sk_sp<SkTypeface> makeFromFile(const char path[], int ttcIndex = 0) const;

  // A manager that has no fonts.
  static sk_sp<SkFontMgr> RefEmpty();

 protected:
  virtual int onCountFamilies() const = 0;
  virtual void onGetFamilyName(int index, SkString* familyName) const = 0;
  virtual sk_sp<SkTypeface> onMatchFamilyStyle(const char familyName[],
                                               const SkFontStyle& style) const = 0;
  virtual sk_sp<SkTypeface> onMakeFromData(sk_sp<SkData> data, int ttcIndex) const = 0;
};

#endif  // SkFontMgr_DEFINED
