// Copyright Orvo Studio authors.
#pragma once

// One sort of layer a plugin offers (text, image, rectangle, ...), declared
// in the plugin's QML file: its name, icon, whether its layers can be
// resized, the URLs of its four QML components (relative to the plugin's
// folder) and the properties of its layers whose changes request a save.
// It creates layers from its layer component and caches its components.
//
// Guarantees: each component is compiled once and reused; a layer
// component that cannot be loaded, or makes no layer, is logged to the
// session's error log and creation answers null. A view, viewport view or
// property editor component in error is a broken invariant (they are
// compiled-in resources). Components are released when the plugin is
// disabled and the last layer of the kind is gone.
//
// Threading: main thread only.
// Ownership: owned by its plugin's kind list; components are owned here;
// layers it makes belong to whoever inserts them. Components are made on the
// QML engine that created this kind (the application's).

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "ErrorHandler.h"
#include "base/unguessable_token.h"
#include "oqk/qt/scoped_qptr.h"
#include "oqk/qt/weak_qptr.h"

class QQmlComponent;
class QQmlEngine;

namespace Orvo {

class Plugin;
class SceneObject;

class SceneObjectSource : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_MOC_INCLUDE("Model/Plugin.h")
    Q_MOC_INCLUDE("Model/SceneObject.h")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged REQUIRED)
    Q_PROPERTY(QString fullName READ fullName NOTIFY fullNameChanged)
    Q_PROPERTY(QUrl icon READ icon WRITE setIcon NOTIFY iconChanged REQUIRED)
    Q_PROPERTY(bool isResizeable READ isResizeable WRITE setIsResizeable NOTIFY isResizeableChanged)
    Q_PROPERTY(QUrl sceneObjectComponentUrl READ sceneObjectComponentUrl WRITE
            setSceneObjectComponentUrl NOTIFY sceneObjectComponentUrlChanged REQUIRED)
    Q_PROPERTY(QUrl viewComponentUrl READ viewComponentUrl WRITE setViewComponentUrl NOTIFY
            viewComponentUrlChanged REQUIRED)
    Q_PROPERTY(QUrl viewportViewComponentUrl READ viewportViewComponentUrl WRITE
            setViewportViewComponentUrl NOTIFY viewportViewComponentUrlChanged)
    Q_PROPERTY(QUrl propertyEditorComponentUrl READ propertyEditorComponentUrl WRITE
            setPropertyEditorComponentUrl NOTIFY propertyEditorComponentUrlChanged REQUIRED)
    Q_PROPERTY(
        QList<QString> propsToSave READ propsToSave WRITE setPropsToSave NOTIFY propsToSaveChanged)
    Q_PROPERTY(Orvo::Plugin* plugin READ plugin NOTIFY pluginChanged)

public:
    explicit SceneObjectSource(QObject* parent = nullptr);
    ~SceneObjectSource() override;

    QString name() const { return m_name; }
    void setName(const QString& name);
    // The plugin's name, "/" and the kind's name ("OrvoStudio/Text").
    QString fullName() const;
    // The declared icon, resolved beside the plugin when it is relative.
    QUrl icon() const;
    void setIcon(const QUrl& icon);
    bool isResizeable() const { return m_isResizeable; }
    void setIsResizeable(bool resizeable);
    QUrl sceneObjectComponentUrl() const { return m_sceneObjectComponentUrl; }
    void setSceneObjectComponentUrl(const QUrl& url);
    QUrl viewComponentUrl() const { return m_viewComponentUrl; }
    void setViewComponentUrl(const QUrl& url);
    QUrl viewportViewComponentUrl() const { return m_viewportViewComponentUrl; }
    void setViewportViewComponentUrl(const QUrl& url);
    QUrl propertyEditorComponentUrl() const { return m_propertyEditorComponentUrl; }
    void setPropertyEditorComponentUrl(const QUrl& url);
    QList<QString> propsToSave() const { return m_propsToSave; }
    void setPropsToSave(const QList<QString>& props);

    // The plugin while it lives, else null. Set once, by the plugin.
    Plugin* plugin() const;
    void setPlugin(Plugin* plugin);

    // A new layer, not yet in any scene, or null (logged). A non-empty `id`
    // becomes the layer's identifier from its construction on.
    SceneObject* CreateSceneObjectImpl(base::UnguessableToken id, const QVariantMap& initialProps);
    Q_INVOKABLE Orvo::SceneObject* createSceneObject(const QVariantMap& initialProps);
    Q_INVOKABLE Orvo::SceneObject* createSceneObject();

    QQmlComponent* getViewComponent();
    QQmlComponent* getViewportViewComponent();
    QQmlComponent* getPropertyEditorComponent();
    // A new property editor component on every call, owned by the script
    // engine.
    Q_INVOKABLE QQmlComponent* createPropertyEditorComponent(QObject* parent);
    // The undo proxy through which property editors write.
    Q_INVOKABLE QObject* getProxyObject(Orvo::SceneObject* sceneObject);

    // `url` resolved against the folder of `base` (a relative text is
    // appended to it; an absolute path stays).
    static QUrl GetAbsoluteQrcComponentUrl(const QUrl& base, const QUrl& url);

    void classBegin() override { }
    void componentComplete() override { }

    // The live layers made by this kind.
    int createdLayerCount() const { return static_cast<int>(m_createdLayers.size()); }

signals:
    void propsToSaveChanged();
    void pluginChanged();
    void nameChanged();
    void fullNameChanged();
    void iconChanged();
    void isResizeableChanged();
    void sceneObjectComponentUrlChanged();
    void viewComponentUrlChanged();
    void viewportViewComponentUrlChanged();
    void propertyEditorComponentUrlChanged();

private:
    void handleSceneObjectDestroyed(QObject* layer);
    QQmlEngine* engine() const;
    QUrl resolved(const QUrl& url) const;
    QQmlComponent* cachedComponent(
        oqk::scoped_qptr<QQmlComponent>& slot, const QUrl& url, const char* what);

    QString m_name;
    QUrl m_icon;
    bool m_isResizeable = true;
    QUrl m_sceneObjectComponentUrl;
    QUrl m_viewComponentUrl;
    QUrl m_viewportViewComponentUrl;
    QUrl m_propertyEditorComponentUrl;
    oqk::scoped_qptr<QQmlComponent> m_sceneObjectComponent;
    oqk::scoped_qptr<QQmlComponent> m_viewComponent;
    oqk::scoped_qptr<QQmlComponent> m_viewportViewComponent;
    oqk::scoped_qptr<QQmlComponent> m_propertyEditorComponent;
    QList<QString> m_propsToSave;
    oqk::weak_qptr<Plugin> m_plugin;
    QSet<QObject*> m_createdLayers;
    ErrorHandler m_errorHandler;
};

} // namespace Orvo
