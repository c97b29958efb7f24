// Copyright Orvo Studio authors.
#pragma once

// Test support for capture layers: layers of the built-in kinds over the
// real capture services (the camera service on its thread, the desktop
// service on the test's), a session stand-in that owns the backend
// services (camera list, system service), and real time, because capture
// devices pace their frames on their own threads.
//
// Main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include <QtCore/QObject>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <gtest/gtest.h>

#include "Backend/VideoCaptureDeviceListModel.h"
#include "Core/ScopedObjectPtr.h"
#include "Core/UndoSystem.h"
#include "Model/ModelTestSupport.h"
#include "Model/SceneObject.h"
#include "PluginManager.h"
#include "base/run_loop.h"
#include "base/task/sequenced_task_runner.h"
#include "base/test/task_environment.h"

namespace Orvo::test {

class CaptureLayerTest : public testing::Test
{
protected:
    CaptureLayerTest();
    ~CaptureLayerTest() override;

    // Starts the services; with `fakeCamera` the camera service offers the
    // fake camera, else no camera at all.
    void SetUpSession(bool fakeCamera);
    void TearDown() override;

    // A layer of the built-in kind `kindName`, restored from `json` (no
    // restore when empty); the fixture owns it.
    template <typename T> T* CreateLayer(const QString& kindName, std::string_view json = {})
    {
        return qobject_cast<T*>(CreateLayerImpl(kindName, json));
    }

    // Runs tasks until `done` holds; a hang is caught by the test's time-out.
    template <typename Predicate> void RunUntil(Predicate done)
    {
        while (!done()) {
            base::RunLoop loop;
            base::SequencedTaskRunner::GetCurrentDefault()->PostDelayedTask(
                FROM_HERE, loop.QuitClosure(), base::Milliseconds(10));
            loop.Run();
        }
    }
    // Runs tasks for `delay` of real time.
    void RunFor(base::TimeDelta delay);

    VideoCaptureDeviceListModel* m_list = nullptr;

private:
    SceneObject* CreateLayerImpl(const QString& kindName, std::string_view json);

    int m_argc = 1;
    char m_arg0[8] = "tests";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
    base::test::TaskEnvironment m_taskEnvironment;
    FakeSessionServices m_services;
    UndoSystem m_undoSystem;
    QObject m_session;
    QQmlEngine m_engine;
    PluginManager m_plugins { &m_engine };
    std::vector<scoped_object_ptr<SceneObject>> m_layers;
};

} // namespace Orvo::test
