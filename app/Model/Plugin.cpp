// Copyright Orvo Studio authors.
#include "Model/Plugin.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtQml/QQmlEngine>

#include "Model/OwnedListProperty.h"

namespace Orvo {

namespace {

// A kind declared in a plugin file arrives parented to the plugin; the kind
// list becomes its only owner.
oqk::scoped_qptr<SceneObjectSource> Adopt(SceneObjectSource* source)
{
    source->setParent(nullptr);
    QQmlEngine::setObjectOwnership(source, QQmlEngine::CppOwnership);
    return oqk::wrap_qptr(source);
}

template <typename T> bool Assign(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace

Plugin::Plugin(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("plugin"));
}

Plugin::~Plugin() = default;

void Plugin::setPath(const QUrl& path)
{
    if (Assign(m_path, path))
        emit pathChanged();
}

void Plugin::setBasePath(const QUrl& basePath)
{
    if (Assign(m_basePath, basePath))
        emit basePathChanged();
}

void Plugin::setName(const QString& name)
{
    if (Assign(m_name, name))
        emit nameChanged();
}

QUrl Plugin::icon() const
{
    const QString text = m_icon.toString();
    if (!text.isEmpty() && QFileInfo(text).isRelative() && !text.startsWith(u"qrc:///"))
        return QUrl(m_basePath.toString() + text);
    return m_icon;
}

void Plugin::setIcon(const QUrl& icon)
{
    if (Assign(m_icon, icon))
        emit iconChanged();
}

void Plugin::setAuthor(const QString& author)
{
    if (Assign(m_author, author))
        emit authorChanged();
}

void Plugin::setVersion(const QString& version)
{
    if (Assign(m_version, version))
        emit versionChanged();
}

void Plugin::setDescription(const QString& description)
{
    if (Assign(m_description, description))
        emit descriptionChanged();
}

void Plugin::setWikiUrl(const QUrl& url)
{
    if (Assign(m_wikiUrl, url))
        emit wikiUrlChanged();
}

void Plugin::setEnabled(bool enabled)
{
    if (Assign(m_enabled, enabled))
        emit enabledChanged();
}

void Plugin::setHidden(bool hidden)
{
    if (Assign(m_hidden, hidden))
        emit hiddenChanged();
}

QQmlListProperty<SceneObjectSource> Plugin::sceneObjectSources()
{
    return MakeOwnedListProperty<SceneObjectSource, Plugin, &Plugin::appendSceneObjectSource,
        &Plugin::sceneObjectSourceCount, &Plugin::sceneObjectSource,
        &Plugin::clearSceneObjectSources, &Plugin::replaceSceneObjectSource,
        &Plugin::removeLastSceneObjectSource>(this);
}

void Plugin::appendSceneObjectSource(SceneObjectSource* source)
{
    if (!source)
        return;
    for (int row = 0; row < m_sceneObjectSources.count(); ++row) {
        const SceneObjectSource* existing = m_sceneObjectSources.GetItemAt(row);
        if (existing->name() == source->name()) {
            qWarning() << "SceneObjectSource with name '" << existing->name()
                       << "' already exists.";
            return;
        }
    }
    source->setPlugin(this);
    m_sceneObjectSources.Append(Adopt(source));
}

SceneObjectSource* Plugin::sceneObjectSource(qsizetype index)
{
    if (index < 0 || index >= m_sceneObjectSources.count())
        return nullptr;
    return m_sceneObjectSources.GetItemAt(static_cast<int>(index));
}

void Plugin::clearSceneObjectSources() { m_sceneObjectSources.DeleteAll(); }

void Plugin::replaceSceneObjectSource(qsizetype index, SceneObjectSource* source)
{
    if (!source || index < 0 || index >= m_sceneObjectSources.count())
        return;
    // Declarations never replace entries; a replacement belongs to this
    // plugin as an appended kind does.
    if (!source->plugin())
        source->setPlugin(this);
    oqk::scoped_qptr<SceneObjectSource> taken
        = m_sceneObjectSources.TakeItemAt(static_cast<int>(index));
    m_sceneObjectSources.InsertAt(static_cast<int>(index), Adopt(source));
}

void Plugin::removeLastSceneObjectSource()
{
    if (m_sceneObjectSources.count() > 0)
        m_sceneObjectSources.DeleteAt(m_sceneObjectSources.count() - 1);
}

SceneObjectSource* Plugin::findSceneObjectSourceByName(const QString& name) const
{
    for (int row = 0; row < m_sceneObjectSources.count(); ++row) {
        const SceneObjectSource* kind = m_sceneObjectSources.GetItemAt(row);
        if (kind->name() == name)
            return const_cast<SceneObjectSource*>(kind);
    }
    return nullptr;
}

} // namespace Orvo
