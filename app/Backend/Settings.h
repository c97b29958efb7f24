// Copyright Orvo Studio authors.
#pragma once

// A QML object (type `Settings` of module Orvo, beside the window-state
// store it writes) whose declared properties persist in the window-state store
// under "<category>.<property name>" (WindowManager.h). At completion every
// declared property is loaded (a stored value of a usable type replaces the
// declared default), then all are written once, so an absent key is written
// with its default; from then on any change writes them all. Properties whose
// names end in "_deprecated" are not loaded: the key without that ending is
// removed from the store. Several objects may share a category and key; each
// reads the store once, at its completion.
//
// Types kept: bool, int, real, string, color, size, rect (and their real
// forms); a property of another type is neither loaded nor stored.
//
// Threading: main thread only.
//
//   Settings {
//       category: "sceneEditor"
//       property int layerPanelWidth: 280
//   }

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace Orvo {

class Settings : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)

public:
    explicit Settings(QObject* parent = nullptr);
    ~Settings() override;

    QString category() const { return m_category; }
    void setCategory(const QString& category);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void categoryChanged();

private slots:
    void storeAll();

private:
    QString keyOf(const char* propertyName) const;
    bool m_completed = false;
    QString m_category;
};

} // namespace Orvo
