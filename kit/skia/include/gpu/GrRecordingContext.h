// Copyright Orvo Studio authors.
#ifndef GrRecordingContext_DEFINED
#define GrRecordingContext_DEFINED

#include "include/core/SkRefCnt.h"
#include "include/gpu/GrTypes.h"

class GrDirectContext;

// A context that records GPU work; the direct context also executes it.
class SK_API GrRecordingContext : public SkRefCnt {
 public:
  virtual GrDirectContext* asDirectContext() { return nullptr; }
  virtual bool abandoned() = 0;
  virtual GrBackendApi backend() const = 0;
  virtual int maxTextureSize() const = 0;
  int maxRenderTargetSize() const { return this->maxTextureSize(); }

 protected:
  GrRecordingContext() = default;
};

#endif  // GrRecordingContext_DEFINED
