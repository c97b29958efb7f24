// Copyright Orvo Studio authors.
#include "SignalToRepeatingClosureMapper.h"

#include <utility>

namespace Orvo {

SignalToRepeatingClosureMapper::SignalToRepeatingClosureMapper() = default;

SignalToRepeatingClosureMapper::SignalToRepeatingClosureMapper(base::RepeatingClosure closure)
{
    subscribe(std::move(closure));
}

// The closures go before the QObject, so none can run during its teardown.
SignalToRepeatingClosureMapper::~SignalToRepeatingClosureMapper() { m_closures.clear(); }

void SignalToRepeatingClosureMapper::subscribe(base::RepeatingClosure closure)
{
    m_closures.push_back(std::move(closure));
}

void SignalToRepeatingClosureMapper::notify()
{
    // By index and on a copy: a closure may subscribe another one, which
    // moves the list; the new one runs from the next notify() on.
    const size_t count = m_closures.size();
    for (size_t i = 0; i < count; ++i) {
        base::RepeatingClosure closure = m_closures[i];
        closure.Run();
    }
}

} // namespace Orvo
