// Copyright Orvo Studio authors.
#ifndef OQK_QT_UBSAN_HANDLER_H_
#define OQK_QT_UBSAN_HANDLER_H_

namespace oqk {

// The start-up calls this first. Builds without the undefined-behaviour
// sanitizer (all of ours) have no report hook to install, so it does nothing.
void init_ubsan_handler();

}  // namespace oqk

#endif  // OQK_QT_UBSAN_HANDLER_H_
