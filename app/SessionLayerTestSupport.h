// Copyright Orvo Studio authors.
#pragma once

// Test support for the session's layer operations (clipboard, templates,
// import): a GUI application over mock time, a QML engine on which the
// built-in plugins load, and a real session made on that engine, so layers
// are made by their real kinds and pasted, templated and imported through
// the session's own code.
//
// Main thread only. Subclasses that need the X11 clipboard construct
// SessionLayerTest with `Platform::kDisplayWhenPresent`.

#include <memory>
#include <optional>

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <gtest/gtest.h>

#include "Core/ScopedObjectPtr.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Session.h"
#include "base/test/task_environment.h"
#include "base/values.h"

namespace Orvo::test {

// Chooses the Qt platform and makes the process's one application object
// the first time. The application lives until the process ends: Qt Quick's
// scene graph keeps what it loaded with the first one.
class QtPlatformChoice
{
public:
    enum class Platform { kOffscreen, kDisplayWhenPresent };
    explicit QtPlatformChoice(Platform platform);
};

class SessionLayerTest : public testing::Test
{
protected:
    using Platform = QtPlatformChoice::Platform;
    explicit SessionLayerTest(Platform platform = Platform::kOffscreen);
    ~SessionLayerTest() override;

    Session& session() { return Session::Get(); }
    // A new scene at the end of the landscape list.
    Scene* AddScene();
    // A layer of the built-in kind, appended under `parent` (a scene or a
    // group) at the end.
    SceneObject* AddLayer(Item* parent, const QString& kindName, QRectF box = { 0, 0, 100, 50 });
    // The stored form of a layer without identifiers, at any depth.
    static base::Value::Dict StoredWithoutIds(const Item& item);
    // Runs posted tasks and deferred deletions that are due now.
    void Settle();

    QtPlatformChoice m_platform;
    base::test::TaskEnvironment m_taskEnvironment {
        base::test::TaskEnvironment::TimeSource::MOCK_TIME
    };
    std::unique_ptr<QQmlEngine> m_engine;
};

} // namespace Orvo::test
