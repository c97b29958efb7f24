// Copyright Orvo Studio authors.
#pragma once

// A plugin: a QML object that declares layer kinds, with its descriptive
// fields, its own location (the URL of its file and of its folder, against
// which relative URLs are resolved), whether it is enabled or hidden, and
// its owned, ordered list of kinds.
//
// Guarantees: kind names are unique within a plugin (a second declaration
// of a name is ignored with a warning); lookups by name are exact.
//
// Threading: main thread only.
// Ownership: owned by the plugin manager's model; owns its kinds.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQml/QQmlListProperty>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Model/SceneObjectSourceModel.h"

namespace Orvo {

class Plugin : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QUrl path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QUrl basePath READ basePath WRITE setBasePath NOTIFY basePathChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged REQUIRED)
    Q_PROPERTY(QUrl icon READ icon WRITE setIcon NOTIFY iconChanged REQUIRED)
    Q_PROPERTY(QString author READ author WRITE setAuthor NOTIFY authorChanged REQUIRED)
    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY versionChanged REQUIRED)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged
            REQUIRED)
    Q_PROPERTY(QUrl wikiUrl READ wikiUrl WRITE setWikiUrl NOTIFY wikiUrlChanged REQUIRED)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(Orvo::SceneObjectSourceModel* sceneObjectSourcesModel READ
            qml_sceneObjectSourcesModel CONSTANT)
    Q_PROPERTY(QQmlListProperty<Orvo::SceneObjectSource> sceneObjectSources READ sceneObjectSources
            CONSTANT)
    Q_PROPERTY(bool hidden READ hidden NOTIFY hiddenChanged)

public:
    explicit Plugin(QObject* parent = nullptr);
    ~Plugin() override;

    QUrl path() const { return m_path; }
    void setPath(const QUrl& path);
    QUrl basePath() const { return m_basePath; }
    void setBasePath(const QUrl& basePath);
    QString name() const { return m_name; }
    void setName(const QString& name);
    // The declared icon, prefixed with the base path when relative.
    QUrl icon() const;
    void setIcon(const QUrl& icon);
    QString author() const { return m_author; }
    void setAuthor(const QString& author);
    QString version() const { return m_version; }
    void setVersion(const QString& version);
    QString description() const { return m_description; }
    void setDescription(const QString& description);
    QUrl wikiUrl() const { return m_wikiUrl; }
    void setWikiUrl(const QUrl& url);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);

    SceneObjectSourceModel* sceneObjectSourcesModel() { return &m_sceneObjectSources; }
    const SceneObjectSourceModel* sceneObjectSourcesModel() const { return &m_sceneObjectSources; }
    SceneObjectSourceModel* qml_sceneObjectSourcesModel() { return &m_sceneObjectSources; }
    QQmlListProperty<SceneObjectSource> sceneObjectSources();

    void appendSceneObjectSource(SceneObjectSource* source);
    int sceneObjectSourceCount() const { return m_sceneObjectSources.count(); }
    SceneObjectSource* sceneObjectSource(qsizetype index);
    void clearSceneObjectSources();
    void replaceSceneObjectSource(qsizetype index, SceneObjectSource* source);
    void removeLastSceneObjectSource();

    // The first kind named exactly `name` (not the full name), or null.
    Q_INVOKABLE Orvo::SceneObjectSource* findSceneObjectSourceByName(
        const QString& sceneObjectSourceName) const;

    void classBegin() override { }
    void componentComplete() override { }

signals:
    void enabledChanged();
    void hiddenChanged();
    void pathChanged();
    void basePathChanged();
    void nameChanged();
    void iconChanged();
    void authorChanged();
    void versionChanged();
    void descriptionChanged();
    void wikiUrlChanged();

private:
    QString m_name;
    QUrl m_icon;
    QString m_author;
    QString m_version;
    QString m_description;
    QUrl m_wikiUrl;
    QUrl m_path;
    QUrl m_basePath;
    bool m_enabled = true;
    SceneObjectSourceModel m_sceneObjectSources;
    bool m_hidden = false;
};

} // namespace Orvo
