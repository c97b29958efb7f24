// Copyright Orvo Studio authors.
#include "Model/SceneObjectSource.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include "Model/Plugin.h"
#include "Model/SceneObject.h"
#include "Model/SessionServices.h"
#include "base/check.h"
#include "base/logging.h"

namespace Orvo {

namespace {

streamcore::Error CreationError(const char* name, const QString& componentError)
{
    streamcore::Error error;
    error.name = name;
    error.description
        = QStringLiteral("Failed to create layer. %1").arg(componentError).toStdString();
    error.category = streamcore::Error::Category::kUnspecified;
    error.severity = streamcore::Error::Severity::kError;
    return error;
}

} // namespace

SceneObjectSource::SceneObjectSource(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("sceneObjectSource"));
}

SceneObjectSource::~SceneObjectSource()
{
    // Layers outlive their kind only at shutdown; their destroyed signal
    // must not reach a kind that is gone.
    for (QObject* layer : std::as_const(m_createdLayers))
        disconnect(layer, nullptr, this, nullptr);
}

void SceneObjectSource::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
    emit fullNameChanged();
}

QString SceneObjectSource::fullName() const
{
    const Plugin* owner = plugin();
    return (owner ? owner->name() : QString()) + QLatin1Char('/') + m_name;
}

QUrl SceneObjectSource::icon() const
{
    const QString text = m_icon.toString();
    const Plugin* owner = plugin();
    if (text.isEmpty() || !QFileInfo(text).isRelative() || text.startsWith(u"qrc:///") || !owner)
        return m_icon;
    return QUrl(owner->basePath().toString() + text);
}

void SceneObjectSource::setIcon(const QUrl& icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    emit iconChanged();
}

void SceneObjectSource::setIsResizeable(bool resizeable)
{
    if (m_isResizeable == resizeable)
        return;
    m_isResizeable = resizeable;
    emit isResizeableChanged();
}

void SceneObjectSource::setSceneObjectComponentUrl(const QUrl& url)
{
    if (m_sceneObjectComponentUrl == url)
        return;
    m_sceneObjectComponentUrl = url;
    emit sceneObjectComponentUrlChanged();
}

void SceneObjectSource::setViewComponentUrl(const QUrl& url)
{
    if (m_viewComponentUrl == url)
        return;
    m_viewComponentUrl = url;
    emit viewComponentUrlChanged();
}

void SceneObjectSource::setViewportViewComponentUrl(const QUrl& url)
{
    if (m_viewportViewComponentUrl == url)
        return;
    m_viewportViewComponentUrl = url;
    emit viewportViewComponentUrlChanged();
}

void SceneObjectSource::setPropertyEditorComponentUrl(const QUrl& url)
{
    if (m_propertyEditorComponentUrl == url)
        return;
    m_propertyEditorComponentUrl = url;
    emit propertyEditorComponentUrlChanged();
}

void SceneObjectSource::setPropsToSave(const QList<QString>& props)
{
    if (m_propsToSave == props)
        return;
    m_propsToSave = props;
    emit propsToSaveChanged();
}

Plugin* SceneObjectSource::plugin() const { return m_plugin.get(); }

void SceneObjectSource::setPlugin(Plugin* plugin)
{
    CHECK(!m_plugin);
    m_plugin = plugin;
    emit pluginChanged();
}

// static
QUrl SceneObjectSource::GetAbsoluteQrcComponentUrl(const QUrl& base, const QUrl& url)
{
    QUrl result = base;
    const QString directory = QFileInfo(base.path(QUrl::FullyDecoded)).path();
    const QString joined = QDir(directory).absoluteFilePath(url.toString());
    result.setPath(joined, QUrl::DecodedMode);
    return result;
}

QUrl SceneObjectSource::resolved(const QUrl& url) const
{
    const Plugin* owner = plugin();
    CHECK(owner);
    return GetAbsoluteQrcComponentUrl(owner->basePath(), url);
}

QQmlEngine* SceneObjectSource::engine() const
{
    QQmlEngine* engine = qmlEngine(this);
    // Kinds are declared in plugin files that the application's engine
    // instantiates; a kind without one is our own bug.
    CHECK(engine) << "A layer kind needs the QML engine that declared it";
    return engine;
}

SceneObject* SceneObjectSource::CreateSceneObjectImpl(
    base::UnguessableToken id, const QVariantMap& initialProps)
{
    CHECK(plugin());
    if (!m_sceneObjectComponent) {
        m_sceneObjectComponent
            = oqk::wrap_qptr(new QQmlComponent(engine(), resolved(m_sceneObjectComponentUrl)));
    }
    if (m_sceneObjectComponent->isError()) {
        m_errorHandler.logError(
            CreationError("Failed to load component", m_sceneObjectComponent->errorString()));
        return nullptr;
    }

    QVariantMap props = initialProps;
    props.insert(QStringLiteral("sceneObjectSource"), QVariant::fromValue<QObject*>(this));
    QObject* object = nullptr;
    {
        const SceneObject::ScopedNextObjectID pending = SceneObject::ScopedOverrideNextObjectID(id);
        object = m_sceneObjectComponent->createWithInitialProperties(props);
    }
    if (!object) {
        m_errorHandler.logError(CreationError(
            "Failed to create SceneObject instance", m_sceneObjectComponent->errorString()));
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    auto* layer = qobject_cast<SceneObject*>(object);
    if (!layer) {
        if (auto* model = qobject_cast<Object*>(object))
            model->destroySoon();
        else
            object->deleteLater();
        m_errorHandler.logError(CreationError(
            "Failed to create SceneObject instance", m_sceneObjectComponent->errorString()));
        return nullptr;
    }
    if (!initialProps.contains(QStringLiteral("name")))
        layer->setName(layer->defaultBaseName());
    connect(layer, &QObject::destroyed, this, &SceneObjectSource::handleSceneObjectDestroyed,
        Qt::DirectConnection);
    m_createdLayers.insert(layer);
    layer->attachSaveProps(m_propsToSave);
    return layer;
}

SceneObject* SceneObjectSource::createSceneObject(const QVariantMap& initialProps)
{
    return CreateSceneObjectImpl({}, initialProps);
}

SceneObject* SceneObjectSource::createSceneObject() { return CreateSceneObjectImpl({}, {}); }

void SceneObjectSource::handleSceneObjectDestroyed(QObject* layer)
{
    m_createdLayers.remove(layer);
    // A plugin that is going away keeps nothing alive that matters; a
    // live, enabled one keeps its components for the next layer.
    const Plugin* owner = plugin();
    if (!owner || owner->enabled() || !m_createdLayers.isEmpty())
        return;
    m_sceneObjectComponent.reset();
    m_viewComponent.reset();
    m_propertyEditorComponent.reset();
    if (!QCoreApplication::closingDown())
        engine()->trimComponentCache();
}

QQmlComponent* SceneObjectSource::cachedComponent(
    oqk::scoped_qptr<QQmlComponent>& slot, const QUrl& url, const char* what)
{
    if (!slot)
        slot = oqk::wrap_qptr(new QQmlComponent(engine(), resolved(url)));
    CHECK(!slot->isError()) << what << ": " << slot->errorString().toStdString();
    return slot.get();
}

QQmlComponent* SceneObjectSource::getViewComponent()
{
    return cachedComponent(m_viewComponent, m_viewComponentUrl, "!m_viewComponent->isError()");
}

QQmlComponent* SceneObjectSource::getViewportViewComponent()
{
    return cachedComponent(
        m_viewportViewComponent, m_viewportViewComponentUrl, "!m_viewportViewComponent->isError()");
}

QQmlComponent* SceneObjectSource::getPropertyEditorComponent()
{
    return cachedComponent(m_propertyEditorComponent, m_propertyEditorComponentUrl,
        "!m_propertyEditorComponent->isError()");
}

QQmlComponent* SceneObjectSource::createPropertyEditorComponent(QObject* parent)
{
    auto* component = new QQmlComponent(engine(), resolved(m_propertyEditorComponentUrl), parent);
    QQmlEngine::setObjectOwnership(component, QQmlEngine::JavaScriptOwnership);
    return component;
}

QObject* SceneObjectSource::getProxyObject(SceneObject* sceneObject)
{
    SessionServices* services = SessionServices::Get();
    return services && sceneObject ? services->undoProxyFor(sceneObject) : nullptr;
}

} // namespace Orvo
