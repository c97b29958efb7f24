// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_EXTENSION_IDENTITY_H_
#define CAMERA_EXTENSION_EXTENSION_IDENTITY_H_

// The camera extension's fixed identity and its defaults: what the device
// publishes (names, ids, model string), the identifiers of the extension
// and its error type. The ids come from the contract the application
// shares, so both sides always search for and publish the same device.

#include <cstdint>
#include <string>

#include "camera_extension/cmio/error.h"
#include "camera_extension/stream_configuration.h"
#include "streamcore/virtual_camera_contract.h"

namespace orvo_vcam {

inline constexpr char virtualCameraName[] = "Orvo Studio Virtual Camera";
inline constexpr char virtualCameraSinkSuffix[] = " Input";
inline constexpr const char* virtualCameraDeviceID = streamcore::kVirtualCameraDeviceUID;
inline constexpr const char* virtualCameraSourceStreamID =
    streamcore::kVirtualCameraSourceStreamUID;
inline constexpr const char* virtualCameraSinkStreamID = streamcore::kVirtualCameraSinkStreamUID;
inline constexpr const char* OrvoVirtualCameraConnectionModelIdentifier =
    streamcore::kVirtualCameraConnectionModel;
inline constexpr char virtualCameraManufacturer[] = "Orvo";
inline constexpr uint32_t kPixelFormat420v = streamcore::kVirtualCameraPixelFormat420v;
inline constexpr uint32_t kTransportTypeVirtual = streamcore::kVirtualCameraTransportVirtual;

// 1920 x 1080 `420v` at 30 frames per second until the producer says
// otherwise.
inline constexpr StreamConfiguration kDefaultStreamConfiguration{1920, 1080, kPixelFormat420v,
                                                                 30, 1};

// The extension's identifiers: the application group its entitlements name
// and the organisation/product prefix its log subsystem is made from.
enum class Identifiers { appGroup, orgIDAndProduct };
std::string IdentifiersRawValue(Identifiers identifier);

// The one error of the extension's own: a configuration for which no format
// description or buffer pool can be made.
enum class ExtensionError { invalidSurface };
cmio::Error MakeExtensionError(ExtensionError error);

std::string SinkStreamName();

}  // namespace orvo_vcam

#endif  // CAMERA_EXTENSION_EXTENSION_IDENTITY_H_
