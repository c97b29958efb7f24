// Copyright Orvo Studio authors.
#ifndef SkFontTypes_DEFINED
#define SkFontTypes_DEFINED

enum class SkTextEncoding {
  kUTF8,
  kUTF16,
  kUTF32,
  kGlyphID,
};

// Glyph outlines are drawn unhinted whatever the setting; it is stored and
// reported.
enum class SkFontHinting {
  kNone,
  kSlight,
  kNormal,
  kFull,
};

#endif  // SkFontTypes_DEFINED
