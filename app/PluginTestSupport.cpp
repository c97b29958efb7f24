// Copyright Orvo Studio authors.
#include "PluginTestSupport.h"

#include "Model/ItemTreeModel.h"

#include <sys/stat.h>

#include <QtCore/QFile>
#include <QtQml/qqmlextensionplugin.h>

#include "Model/SceneObjectSource.h"

Q_IMPORT_QML_PLUGIN(OrvoPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_BackendPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_Utils_NativePlugin)

namespace Orvo::test {

PluginTest::PluginTest()
{
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    m_plugins.loadPlugins();
    m_services.plugins = m_plugins.pluginModel();
}

PluginTest::~PluginTest()
{
    // Layers made by the engine go before it.
    FlushDeferredDeletes();
    m_services.plugins = nullptr;
}

SceneObjectSource* PluginTest::Kind(const QString& kindName)
{
    Plugin* plugin = m_plugins.getPluginByName(QStringLiteral("OrvoStudio"));
    return plugin ? plugin->findSceneObjectSourceByName(kindName) : nullptr;
}

SceneObject* PluginTest::AddRectangle(Scene& scene, QRectF frame)
{
    auto* layer = static_cast<SceneObject*>(
        scene.layers()->AppendItem(CreateLayer(QStringLiteral("Rectangle"))).item.get());
    layer->setPosition(frame.topLeft());
    layer->setWidth(frame.width());
    layer->setHeight(frame.height());
    return layer;
}

scoped_object_ptr<SceneObject> PluginTest::CreateLayer(const QString& kindName)
{
    SceneObjectSource* kind = Kind(kindName);
    EXPECT_TRUE(kind) << kindName.toStdString();
    return scoped_object_ptr<SceneObject>(kind ? kind->createSceneObject() : nullptr);
}

QString PluginTest::MakeFifo(const QString& name)
{
    const QString path = m_dir.filePath(name);
    return mkfifo(path.toLocal8Bit().constData(), 0600) == 0 ? path : QString();
}

QString PluginTest::MakeFileOfSize(const QString& name, qint64 size)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size) ? path : QString();
}

} // namespace Orvo::test
