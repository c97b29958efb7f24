// Copyright Orvo Studio authors.
#include "camera_extension/cmio/error.h"

namespace cmio {

Error Error::FromStatus(int32_t code) {
  return Error{code, "The operation couldn't be completed. (OSStatus error " +
                         std::to_string(code) + ".)"};
}

}  // namespace cmio
