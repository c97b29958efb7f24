// Copyright Orvo Studio authors.
#pragma once

// The session's registry of plugins and thereby of every layer kind. It
// loads the two built-in plugins from the application's resources (the
// user-facing "OrvoStudio" and the hidden "OrvoStudio Internal" with its
// placeholder kind "Dummy"), keeps them in a list model that QML shows, and
// finds a plugin by name. The search path is only shown: no folder is
// scanned and no other file is loaded, so no code from outside the
// application's resources ever becomes a plugin.
//
// Threading: main thread only.
// Ownership: made by Create() without a parent; the session holds it. Owns
// the plugins model, which owns the plugins. Borrows the QML engine the
// plugins are made on (the application's); loading without one loads
// nothing.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include "Model/Plugin.h"
#include "Model/PluginModel.h"
#include "oqk/qt/scoped_qptr.h"
#include "oqk/qt/weak_qptr.h"

class QAbstractItemModel;
class QQmlEngine;

namespace Orvo {

class PluginManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString searchPath READ searchPath CONSTANT)
    Q_PROPERTY(QAbstractItemModel* pluginsModel READ pluginsModel CONSTANT)
    Q_PROPERTY(QQmlListProperty<Orvo::Plugin> plugins READ plugins CONSTANT)

public:
    static constexpr const char* kInternalPluginName = "OrvoStudio Internal";

    static oqk::scoped_qptr<PluginManager> Create(QQmlEngine* engine);

    explicit PluginManager(QQmlEngine* engine);
    ~PluginManager() override;

    // Creates and registers the built-in plugins; once per process.
    void loadPlugins();
    bool pluginsLoaded() const { return m_pluginsLoaded; }

    QString searchPath() const { return m_searchPath; }
    QAbstractItemModel* pluginsModel() const;
    PluginModel* pluginModel() const { return m_pluginsModel.get(); }
    QQmlListProperty<Plugin> plugins();

    void appendPlugin(Plugin* plugin);
    int pluginCount() const { return m_pluginsModel->count(); }
    Plugin* plugin(qsizetype index);
    void clearPlugins();
    void replacePlugin(qsizetype index, Plugin* plugin);
    void removeLastPlugin();

    // The first plugin named exactly `name`; null (with a warning) when none.
    Q_INVOKABLE Orvo::Plugin* getPluginByName(const QString& name) const;
    // The hidden internal plugin and its placeholder kind; asking before
    // loading is a broken invariant.
    Q_INVOKABLE Orvo::Plugin* getInternalPlugin();
    Q_INVOKABLE Orvo::SceneObjectSource* dummySceneObjectSource();

signals:
    void pluginEnabledChanged(Orvo::Plugin* plugin);

public slots:
    void handlePluginEnabledChanged();

private:
    oqk::scoped_qptr<PluginModel> m_pluginsModel;
    const QString m_searchPath;
    oqk::weak_qptr<Plugin> m_orvoInternalPlugin;
    oqk::weak_qptr<SceneObjectSource> m_dummySceneObjectSource;
    QPointer<QQmlEngine> m_engine;
    bool m_pluginsLoaded = false;
};

} // namespace Orvo
