// Copyright Orvo Studio authors.
#pragma once

// Keeps one live editor object (a colour, file or folder dialog) per pair of
// target object and property name, and a bounded pool of released editors
// for reuse (QML element ObjectPropertyEditorPool). The dialogs module holds
// one pool per dialog kind with a pool size of 1: at most one dialog of a
// kind exists and a closed one is reused.
//
// Ownership: registered and pooled editors belong to the pool (native QML
// ownership) without being parented by it; an editor handed out by
// reusePooledEditor belongs to the QML engine again until it is registered
// anew. Editors the pool gives up are deleted later (deleteLater). An editor
// that other code destroys is dropped from the pool and never touched again.
//
// Refusals are warnings and a false or null result; the pool's own
// bookkeeping is checked and stops the process when broken.
//
// Threading: GUI thread only.

#include <map>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>

class ObjectPropertyEditorPool : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maxPoolSize READ maxPoolSize WRITE setMaxPoolSize NOTIFY maxPoolSizeChanged)

public:
    struct LiveEditor {
        QPointer<QObject> editor;
        QJSValue onPooledCallback;
    };

    explicit ObjectPropertyEditorPool(QObject* parent = nullptr);
    ~ObjectPropertyEditorPool() override;

    int maxPoolSize() const { return m_maxPoolSize; }
    // Negative sizes are refused; a smaller size deletes the most recently
    // pooled editors beyond it.
    void setMaxPoolSize(int maxPoolSize);

    Q_INVOKABLE int count() const { return m_liveEditorCount; }
    Q_INVOKABLE QObject* getEditor(QObject* object, const QString& propertyName) const;
    Q_INVOKABLE bool addEditor(
        QObject* object, const QString& propertyName, QObject* editor, const QJSValue& onPooledCallback);
    Q_INVOKABLE bool releaseEditor(QObject* object, const QString& propertyName);
    Q_INVOKABLE void releaseAllEditors();
    Q_INVOKABLE QObject* reusePooledEditor();

signals:
    void maxPoolSizeChanged();

private slots:
    // Queued: a destroyed target is handled on a later turn, by its pointer
    // value only.
    void handleObjectDestroyed(QObject* object);

private:
    using PropertyEditors = std::map<QString, LiveEditor>;

    void giveUp(LiveEditor record);
    bool isLiveEditor(const QObject* editor) const;

    int m_maxPoolSize = 0;
    int m_liveEditorCount = 0;
    std::map<QObject*, PropertyEditors> m_liveEditors;
    std::vector<QPointer<QObject>> m_pool;
};
