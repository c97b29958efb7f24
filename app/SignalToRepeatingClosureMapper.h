// Copyright Orvo Studio authors.
#pragma once

// Turns Qt signals into calls of kit closures: a persisted model object
// connects the change signals of its stored properties to notify(), and the
// mapper runs the object's closures (which ask the session for a save). The
// object need not know who listens.
//
// Guarantees: notify() runs every closure once, in the order they were
// subscribed; a closure subscribed twice runs twice. Closures are never
// removed.
//
// Threading: used on the thread of the object that owns it (the main thread
// for model objects); takes no lock.
// Ownership: parentless; owned through a unique pointer with the oqk QObject
// deleter (Ptr below). Owns its closures.

#include <memory>
#include <vector>

#include <QtCore/QObject>

#include "base/functional/callback.h"
#include "oqk/qt/qt_deleter.h"

namespace Orvo {

class SignalToRepeatingClosureMapper : public QObject
{
public:
    using Ptr = std::unique_ptr<SignalToRepeatingClosureMapper, oqk::internal::QtDeleter>;

    SignalToRepeatingClosureMapper();
    explicit SignalToRepeatingClosureMapper(base::RepeatingClosure closure);
    SignalToRepeatingClosureMapper(const SignalToRepeatingClosureMapper&) = delete;
    SignalToRepeatingClosureMapper& operator=(const SignalToRepeatingClosureMapper&) = delete;
    ~SignalToRepeatingClosureMapper() override;

    void subscribe(base::RepeatingClosure closure);
    // The target of connections made with a member-function pointer.
    void notify();

private:
    std::vector<base::RepeatingClosure> m_closures;
};

} // namespace Orvo
