// Copyright Orvo Studio authors.
#pragma once

// Test support for layers: the model fixture with a QML engine on which the
// two built-in plugins are loaded, and the session's services answering
// with them, so that layers are made by their real kinds.
//
// Main thread only.

#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>

#include "Model/ModelTestSupport.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "PluginManager.h"

namespace Orvo::test {

class PluginTest : public ModelTest
{
protected:
    PluginTest();
    ~PluginTest() override;

    // A new layer of the built-in kind `kindName`, in no scene.
    scoped_object_ptr<SceneObject> CreateLayer(const QString& kindName);
    SceneObjectSource* Kind(const QString& kindName);
    // A new rectangle layer on top of `scene`, placed on `frame`.
    SceneObject* AddRectangle(Scene& scene, QRectF frame);
    // The same, as its native class T (null when it is not one).
    template <typename T> scoped_object_ptr<T> CreateLayerAs(const QString& kindName)
    {
        scoped_object_ptr<SceneObject> layer = CreateLayer(kindName);
        if (!qobject_cast<T*>(layer.get()))
            return {};
        return scoped_object_ptr<T>(static_cast<T*>(layer.release()));
    }

    // Files in m_dir that no reader should open whole: a named pipe, and a
    // sparse file of `size` bytes. Empty when they cannot be made.
    QString MakeFifo(const QString& name);
    QString MakeFileOfSize(const QString& name, qint64 size);

    QTemporaryDir m_dir;
    QQmlEngine m_engine;
    PluginManager m_plugins { &m_engine };
};

} // namespace Orvo::test
