// Copyright Orvo Studio authors.
#include "PluginManager.h"

#include <QtCore/QLoggingCategory>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include "Model/OwnedListProperty.h"
#include "base/check.h"
#include "base/logging.h"
#include "base/metrics/histogram_macros.h"
#include "base/time/time.h"

namespace Orvo {

namespace {

Q_LOGGING_CATEGORY(lcPluginManager, "PluginManager", QtWarningMsg)

// If these files move, move the plugin resources in app/SceneEditor/Plugins
// with them.
constexpr const char* kPluginQrcPaths[] = {
    "qrc:///Orvo/SceneEditor/Plugins/OrvoStudio/plugin_OrvoStudio.qml",
    "qrc:///Orvo/SceneEditor/Plugins/OrvoStudio/plugin_OrvoStudioInternal.qml",
};
constexpr const char* kBuiltInPluginBasePath = "qrc:///Orvo/SceneEditor/Plugins/OrvoStudio/";
constexpr const char* kDummySceneObjectSourceName = "OrvoStudio Internal/Dummy";

// A plugin made by the engine becomes the model's alone.
oqk::scoped_qptr<Plugin> Adopt(Plugin* plugin)
{
    if (plugin)
        QQmlEngine::setObjectOwnership(plugin, QQmlEngine::CppOwnership);
    return oqk::scoped_qptr<Plugin>(plugin ? oqk::wrap_qptr(plugin).release() : nullptr);
}

} // namespace

// static
oqk::scoped_qptr<PluginManager> PluginManager::Create(QQmlEngine* engine)
{
    return oqk::make_qptr<PluginManager>(engine);
}

PluginManager::PluginManager(QQmlEngine* engine)
    : m_pluginsModel(oqk::make_qptr<PluginModel>())
    , m_searchPath(QStringLiteral("qrc:///Orvo/SceneEditor/Plugins/"))
    , m_engine(engine)
{
}

PluginManager::~PluginManager() = default;

void PluginManager::loadPlugins()
{
    if (m_pluginsLoaded)
        return;
    m_pluginsLoaded = true;
    if (!m_engine) {
        LOG(WARNING) << "No QML engine: no plugins and no layer kinds are loaded";
        return;
    }
    const base::TimeTicks start = base::TimeTicks::Now();
    for (const char* path : kPluginQrcPaths) {
        const QUrl url(QString::fromLatin1(path));
        QQmlComponent component(m_engine, url);
        // The URL as written: stored layers name their plugin's path in this
        // form.
        const QVariantMap initialProperties {
            { QStringLiteral("path"), url },
            { QStringLiteral("basePath"), QUrl(QString::fromLatin1(kBuiltInPluginBasePath)) },
        };
        QObject* object = component.createWithInitialProperties(initialProperties);
        // Both files are compiled into the application.
        CHECK(object) << path << ": " << component.errorString().toStdString();
        auto* plugin = qobject_cast<Plugin*>(object);
        CHECK(plugin) << path << " is not a Plugin";
        appendPlugin(plugin);
    }
    if (Plugin* internal = getPluginByName(QString::fromLatin1(kInternalPluginName)))
        internal->setHidden(true);
    UMA_HISTOGRAM_CUSTOM_TIMES("Orvo.PluginManager.LoadPluginsMs", base::TimeTicks::Now() - start,
        base::Milliseconds(1), base::Milliseconds(10000), 50);
}

QAbstractItemModel* PluginManager::pluginsModel() const { return m_pluginsModel.get(); }

QQmlListProperty<Plugin> PluginManager::plugins()
{
    return MakeOwnedListProperty<Plugin, PluginManager, &PluginManager::appendPlugin,
        &PluginManager::pluginCount, &PluginManager::plugin, &PluginManager::clearPlugins,
        &PluginManager::replacePlugin, &PluginManager::removeLastPlugin>(this);
}

void PluginManager::appendPlugin(Plugin* plugin)
{
    if (plugin)
        connect(plugin, &Plugin::enabledChanged, this, &PluginManager::handlePluginEnabledChanged);
    oqk::scoped_qptr<Plugin> owned = Adopt(plugin);
    if (owned)
        m_pluginsModel->Append(std::move(owned));
}

Plugin* PluginManager::plugin(qsizetype index)
{
    if (index < 0 || index >= m_pluginsModel->count())
        return nullptr;
    return m_pluginsModel->GetItemAt(static_cast<int>(index));
}

void PluginManager::clearPlugins() { m_pluginsModel->DeleteAll(); }

void PluginManager::replacePlugin(qsizetype index, Plugin* plugin)
{
    if (!plugin || index < 0 || index >= m_pluginsModel->count())
        return;
    connect(plugin, &Plugin::enabledChanged, this, &PluginManager::handlePluginEnabledChanged);
    oqk::scoped_qptr<Plugin> taken = m_pluginsModel->TakeItemAt(static_cast<int>(index));
    m_pluginsModel->InsertAt(static_cast<int>(index), Adopt(plugin));
}

void PluginManager::removeLastPlugin()
{
    if (m_pluginsModel->count() > 0)
        m_pluginsModel->DeleteAt(m_pluginsModel->count() - 1);
}

Plugin* PluginManager::getPluginByName(const QString& name) const
{
    Plugin* plugin = m_pluginsModel->findByName(name);
    if (!plugin)
        qCWarning(lcPluginManager) << "Unable to find plugin '" << name << "'";
    return plugin;
}

Plugin* PluginManager::getInternalPlugin()
{
    if (m_orvoInternalPlugin)
        return m_orvoInternalPlugin.get();
    m_orvoInternalPlugin = getPluginByName(QString::fromLatin1(kInternalPluginName));
    CHECK(m_orvoInternalPlugin) << "The internal plugin is not loaded";
    return m_orvoInternalPlugin.get();
}

SceneObjectSource* PluginManager::dummySceneObjectSource()
{
    if (m_dummySceneObjectSource)
        return m_dummySceneObjectSource.get();
    m_dummySceneObjectSource = getInternalPlugin()->sceneObjectSourcesModel()->findByFullName(
        QString::fromLatin1(kDummySceneObjectSourceName));
    CHECK(m_dummySceneObjectSource) << "The placeholder kind is not loaded";
    return m_dummySceneObjectSource.get();
}

void PluginManager::handlePluginEnabledChanged()
{
    QObject* origin = sender();
    CHECK(origin);
    auto* plugin = qobject_cast<Plugin*>(origin);
    CHECK(plugin);
    if (plugin->enabled())
        emit pluginEnabledChanged(plugin);
}

} // namespace Orvo
