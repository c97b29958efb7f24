// Copyright Orvo Studio authors.
#ifndef SkTileMode_DEFINED
#define SkTileMode_DEFINED

// What a shader or filter shows outside its content.
enum class SkTileMode {
  kClamp,   // repeat the edge colour
  kRepeat,  // repeat the content
  kMirror,  // repeat the content, mirroring every other copy
  kDecal,   // transparent black
  kLastTileMode = kDecal,
};

static constexpr int kSkTileModeCount = static_cast<int>(SkTileMode::kLastTileMode) + 1;

#endif  // SkTileMode_DEFINED
