// Copyright Orvo Studio authors.
#pragma once

// Test support for model objects: a restore pass that records what it is
// given and when it ends, a stand-in for the session's services, and a
// fixture with a GUI application, mock time and a current undo system.
//
// Main thread only.

#include <memory>
#include <optional>

#include <string_view>

#include <QtCore/QByteArray>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <gtest/gtest.h>

#include "Core/UndoSystem.h"
#include "Model/RestoreContextProvider.h"
#include "Model/SessionServices.h"
#include "base/test/task_environment.h"
#include "base/values.h"
#include "streamcore/restore_context.h"

namespace Orvo::test {

// A restore pass that keeps its records and, when its last reference goes,
// hands them to `onComplete`.
class RecordingRestoreContext : public streamcore::RestoreContext
{
public:
    using Completion = base::OnceCallback<void(streamcore::Errors)>;

    static scoped_refptr<RecordingRestoreContext> Create(Completion onComplete = {});

    void LogError(streamcore::Error error) override { m_errors.push_back(std::move(error)); }
    bool InCrashRecovery() const override { return false; }
    bool CompareAndCommitCheckpoint(base::UnguessableToken) override { return false; }
    bool NeedsFreshSession() const override { return false; }

    const streamcore::Errors& errors() const { return m_errors; }

private:
    explicit RecordingRestoreContext(Completion onComplete);
    ~RecordingRestoreContext() override;

    Completion m_onComplete;
    streamcore::Errors m_errors;
};

// The session's services as model objects see them, recording every call.
class FakeSessionServices final : public SessionServices, public RestoreContextProvider
{
public:
    FakeSessionServices() { SessionServices::Set(this); }
    ~FakeSessionServices() override { SessionServices::Set(nullptr); }

    void requestSave() override { ++saveRequests; }
    void logError(const streamcore::Error& error) override { loggedErrors.push_back(error); }
    void applyMissingResourceCountDelta(
        streamcore::Error::Category previous, streamcore::Error::Category current) override;
    RestoreContextProvider* restoreContextProvider() override { return this; }
    const PluginModel* pluginsModel() const override { return plugins; }
    QObject* undoProxyFor(QObject*) override { return nullptr; }
    scoped_refptr<streamcore::RestoreContext> createContext(base::OnceClosure done) override;

    // The plugins stored layers are looked up in; none unless a test sets them.
    const PluginModel* plugins = nullptr;
    int saveRequests = 0;
    int missingResourceCount = 0;
    int contextsCreated = 0;
    streamcore::Errors loggedErrors;
};

class ModelTest : public testing::Test
{
protected:
    ModelTest();
    ~ModelTest() override;

    // Runs the deletions deleteLater() scheduled.
    static void FlushDeferredDeletes();

    int m_argc = 1;
    char m_arg0[8] = "tests";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
    base::test::TaskEnvironment m_taskEnvironment {
        base::test::TaskEnvironment::TimeSource::MOCK_TIME
    };
    FakeSessionServices m_services;
    UndoSystem m_undoSystem;
};

// The dictionary a JSON text holds (a failed test and an empty dictionary
// when it holds none).
base::Value::Dict ParseDict(std::string_view json);

// For the life of the object: HOME is a fresh temporary folder (default
// output folders are made there) and the encrypted-dictionary facility uses
// a mock key.
class ScopedHomeAndMockKey
{
public:
    ScopedHomeAndMockKey();
    ~ScopedHomeAndMockKey();
    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

} // namespace Orvo::test
