// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TRACING_METADATA_H_
#define STREAMCORE_TRACING_METADATA_H_

// The "metadata" dictionary of every trace this process writes: product
// version, operating system, processor, memory, clock, command line (its
// credential values and link secrets redacted) and capture time. While the recording filters arguments, every entry the trace
// log's metadata filter does not accept keeps its key with the value
// "__stripped__".
//
// Threading: any thread.

#include <optional>
#include <string>

#include "base/values.h"

namespace streamcore {

// The version text the traces carry as "product-version" (the release text
// crash reporting is given); empty until set.
void SetTracingProductVersion(std::string version);

std::optional<base::Value::Dict> GenerateTracingMetadataDict();

}  // namespace streamcore

#endif  // STREAMCORE_TRACING_METADATA_H_
