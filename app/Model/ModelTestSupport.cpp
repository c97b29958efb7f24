// Copyright Orvo Studio authors.
#include "Model/ModelTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include "base/json/json_reader.h"
#include "base/memory/scoped_refptr.h"
#include "components/os_crypt/os_crypt.h"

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

base::Value::Dict ParseDict(std::string_view json)
{
    std::optional<base::Value> value = base::JSONReader::Read(json);
    EXPECT_TRUE(value && value->is_dict()) << json;
    return value && value->is_dict() ? std::move(value->GetDict()) : base::Value::Dict();
}

ScopedHomeAndMockKey::ScopedHomeAndMockKey()
    : m_oldHome(qgetenv("HOME"))
{
    EXPECT_TRUE(m_home.isValid());
    qputenv("HOME", m_home.path().toUtf8());
    OSCrypt::ResetStateForTesting();
    OSCrypt::UseMockKeyStorageForTesting(true);
}

ScopedHomeAndMockKey::~ScopedHomeAndMockKey()
{
    OSCrypt::UseMockKeyStorageForTesting(false);
    OSCrypt::ResetStateForTesting();
    qputenv("HOME", m_oldHome);
}

} // namespace Orvo::test
