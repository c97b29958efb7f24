// Copyright Orvo Studio authors.
#include "oqk/qt/ubsan_handler.h"

namespace oqk {

void init_ubsan_handler() {}

}  // namespace oqk
