// Copyright Orvo Studio authors.
#ifndef GrContextOptions_DEFINED
#define GrContextOptions_DEFINED

// Options of a direct context; the emulated context reads only the texture
// size limit.
struct GrContextOptions {
  int fMaxTextureSizeOverride = 0x7FFFFFFF;
};

// The mock backend's fixed limits.
struct GrMockOptions {
  int fMaxTextureSize = 2048;
  int fMaxRenderTargetSize = 2048;
  int fMaxVertexAttributes = 16;
};

#endif  // GrContextOptions_DEFINED
