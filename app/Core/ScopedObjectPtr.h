// Copyright Orvo Studio authors.
#pragma once

// `Orvo::scoped_object_ptr<T>`: the move-only owning pointer of a model object
// taken out of its tree. Letting go of the object hands it to
// DestroySoonHelper::DestroySoon (identifiers withdrawn at once, deletion
// deferred); release() returns the raw pointer without destroying it.
//
// Threading: main thread only.

#include <memory>

#include "Core/DestroySoonHelper.h"

class QObject;

namespace Orvo {

namespace internal {

struct DestroySoonDeleter
{
    void operator()(QObject* object) const { DestroySoonHelper::DestroySoon(object); }
};

} // namespace internal

template <typename T> using scoped_object_ptr = std::unique_ptr<T, internal::DestroySoonDeleter>;

} // namespace Orvo
