// Copyright Orvo Studio authors.
#include "streamcore/media_internals.h"

namespace streamcore {

// static
MediaInternals* MediaInternals::GetInstance() {
  // Audio threads may still log while the process ends: never destroyed.
  static MediaInternals* instance = new MediaInternals();
  return instance;
}

}  // namespace streamcore
