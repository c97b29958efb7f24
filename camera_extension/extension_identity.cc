// Copyright Orvo Studio authors.
#include "camera_extension/extension_identity.h"

namespace orvo_vcam {

std::string IdentifiersRawValue(Identifiers identifier) {
  switch (identifier) {
    case Identifiers::appGroup:
      return std::string("AB12CD34EF.") + streamcore::kVirtualCameraBundleIdentifier;
    case Identifiers::orgIDAndProduct:
      return "studio.orvo.VirtualCamera";
  }
  return {};
}

cmio::Error MakeExtensionError(ExtensionError error) {
  return cmio::Error{static_cast<int32_t>(error),
                     "The operation couldn't be completed. (OrvoVirtualCamera.ExtensionError "
                     "error " +
                         std::to_string(static_cast<int>(error)) + ".)"};
}

std::string SinkStreamName() {
  return std::string(virtualCameraName) + virtualCameraSinkSuffix;
}

}  // namespace orvo_vcam
