// Copyright Orvo Studio authors.
#include "Model/EncoderOptions.h"

namespace Orvo::EncoderOptions {

void Migrate(base::Value::Dict& dict)
{
    using namespace DictKeys;
    const base::Value* version = dict.Find(V4::kVersion);
    switch (version && version->is_int() ? version->GetInt() : 0) {
    case 0:
        // Every encoder before version 1 was x264.
        dict.Set(V4::kEncoder, "X264");
        [[fallthrough]];
    case 1:
        // OpenH264 is no longer offered for outputs.
        if (const std::string* encoder = dict.FindString(V4::kEncoder); encoder && *encoder == "OpenH264")
            dict.Set(V4::kEncoder, "X264");
        [[fallthrough]];
    case 2:
        dict.Remove(V2::kVideoFormat);
        [[fallthrough]];
    case 3:
        dict.Set(V4::kKeyFrameInterval, 2.0);
        break;
    default:
        break;
    }
}

} // namespace Orvo::EncoderOptions
