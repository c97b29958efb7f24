// Copyright Orvo Studio authors.
#include "Model/ModelTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include "base/memory/scoped_refptr.h"

namespace Orvo::test {

// static
scoped_refptr<RecordingRestoreContext> RecordingRestoreContext::Create(Completion onComplete)
{
    return base::WrapRefCounted(new RecordingRestoreContext(std::move(onComplete)));
}

RecordingRestoreContext::RecordingRestoreContext(Completion onComplete)
    : m_onComplete(std::move(onComplete))
{
}

RecordingRestoreContext::~RecordingRestoreContext()
{
    if (m_onComplete)
        std::move(m_onComplete).Run(std::move(m_errors));
}

void FakeSessionServices::applyMissingResourceCountDelta(
    streamcore::Error::Category previous, streamcore::Error::Category current)
{
    constexpr auto kMissing = streamcore::Error::Category::kMissingResource;
    if (previous == current)
        return;
    if (current == kMissing)
        ++missingResourceCount;
    else if (previous == kMissing)
        --missingResourceCount;
}

scoped_refptr<streamcore::RestoreContext> FakeSessionServices::createContext(base::OnceClosure done)
{
    ++contextsCreated;
    return RecordingRestoreContext::Create(
        base::BindOnce([](base::OnceClosure done, streamcore::Errors) { std::move(done).Run(); },
            std::move(done)));
}

ModelTest::ModelTest() { UndoSystem::setCurrent(&m_undoSystem); }

ModelTest::~ModelTest()
{
    m_undoSystem.clear();
    UndoSystem::setCurrent(nullptr);
    FlushDeferredDeletes();
}

// static
void ModelTest::FlushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace Orvo::test
