// Copyright Orvo Studio authors.
#pragma once

// Changes several bindable properties as one: bindings that depend on more
// than one of them re-evaluate once, when the outermost guard ends. Groups
// nest.
//
// Threading: the thread of the properties changed.

#include <QtCore/QProperty>

namespace Orvo {

class ScopedPropertyUpdateGroup
{
public:
    ScopedPropertyUpdateGroup() { Qt::beginPropertyUpdateGroup(); }
    ScopedPropertyUpdateGroup(const ScopedPropertyUpdateGroup&) = delete;
    ScopedPropertyUpdateGroup& operator=(const ScopedPropertyUpdateGroup&) = delete;
    ~ScopedPropertyUpdateGroup() { Qt::endPropertyUpdateGroup(); }
};

} // namespace Orvo
