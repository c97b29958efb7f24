// Copyright Orvo Studio authors.
#include "ObjectPropertyEditorPool.h"

#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>

#include "base/check.h"
#include "base/check_op.h"
#include "base/logging.h"

ObjectPropertyEditorPool::ObjectPropertyEditorPool(QObject* parent)
    : QObject(parent)
{
}

ObjectPropertyEditorPool::~ObjectPropertyEditorPool()
{
    setMaxPoolSize(0);
    while (!m_liveEditors.empty())
        handleObjectDestroyed(m_liveEditors.begin()->first);
}

void ObjectPropertyEditorPool::setMaxPoolSize(int maxPoolSize)
{
    if (maxPoolSize < 0) {
        LOG(WARNING) << "Cannot set max pool size below zero.";
        return;
    }
    if (maxPoolSize == m_maxPoolSize)
        return;
    while (m_pool.size() > static_cast<size_t>(maxPoolSize)) {
        if (QObject* editor = m_pool.back())
            editor->deleteLater();
        m_pool.pop_back();
    }
    m_maxPoolSize = maxPoolSize;
    emit maxPoolSizeChanged();
}

QObject* ObjectPropertyEditorPool::getEditor(QObject* object, const QString& propertyName) const
{
    const auto target = m_liveEditors.find(object);
    if (target == m_liveEditors.end())
        return nullptr;
    const auto record = target->second.find(propertyName);
    return record == target->second.end() ? nullptr : record->second.editor.data();
}

bool ObjectPropertyEditorPool::isLiveEditor(const QObject* editor) const
{
    for (const auto& [object, editors] : m_liveEditors) {
        for (const auto& [name, record] : editors) {
            if (record.editor == editor)
                return true;
        }
    }
    return false;
}

bool ObjectPropertyEditorPool::addEditor(
    QObject* object, const QString& propertyName, QObject* editor, const QJSValue& onPooledCallback)
{
    if (!object) {
        LOG(WARNING) << "'object' must not be nullptr.";
        return false;
    }
    if (!QQmlProperty(object, propertyName).isProperty()) {
        LOG(WARNING) << "'propertyName' '" << propertyName.toStdString()
                     << "' does not match a property on the provided object.";
        return false;
    }
    if (!editor) {
        LOG(WARNING) << "'editor' must not be nullptr.";
        return false;
    }
    if (editor->parent()) {
        LOG(WARNING) << "'editor' must not have a parent set.";
        return false;
    }
    if (isLiveEditor(editor)) {
        LOG(WARNING) << "'editor' is already associated with a QObject property. Cannot associate an editor "
                        "more than once otherwise ownership is ambiguous.";
        return false;
    }
    if (getEditor(object, propertyName)) {
        LOG(WARNING) << "'editor' already exists for provided 'object' 'propertyName' pair.";
        return false;
    }
    // A pooled editor registered again is live now, no longer pooled.
    std::erase_if(m_pool, [editor](const QPointer<QObject>& pooled) { return pooled == editor; });
    PropertyEditors& editors = m_liveEditors[object];
    const auto [record, inserted] = editors.emplace(propertyName, LiveEditor{editor, onPooledCallback});
    CHECK(inserted);
    QQmlEngine::setObjectOwnership(editor, QQmlEngine::CppOwnership);
    connect(object, &QObject::destroyed, this, &ObjectPropertyEditorPool::handleObjectDestroyed,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    ++m_liveEditorCount;
    return true;
}

void ObjectPropertyEditorPool::giveUp(LiveEditor record)
{
    QObject* editor = record.editor;
    if (editor && m_pool.size() < static_cast<size_t>(m_maxPoolSize)) {
        if (record.onPooledCallback.isCallable())
            record.onPooledCallback.call();
        // The callback may have destroyed the editor.
        if (record.editor)
            m_pool.push_back(record.editor);
    } else if (editor) {
        editor->deleteLater();
    }
    --m_liveEditorCount;
    CHECK_GE(m_liveEditorCount, 0);
}

bool ObjectPropertyEditorPool::releaseEditor(QObject* object, const QString& propertyName)
{
    const auto target = m_liveEditors.find(object);
    if (target == m_liveEditors.end()) {
        LOG(WARNING) << "Could not delete editor, 'object' does not have an associated editor:.";
        return false;
    }
    const auto record = target->second.find(propertyName);
    if (record == target->second.end()) {
        LOG(WARNING) << "Could not delete editor, 'object' 'propertyName' pair does not have an associated "
                        "editor:.";
        return false;
    }
    LiveEditor live = std::move(record->second);
    target->second.erase(record);
    if (target->second.empty()) {
        disconnect(object, &QObject::destroyed, this, &ObjectPropertyEditorPool::handleObjectDestroyed);
        m_liveEditors.erase(target);
    }
    giveUp(std::move(live));
    return true;
}

void ObjectPropertyEditorPool::releaseAllEditors()
{
    while (!m_liveEditors.empty())
        handleObjectDestroyed(m_liveEditors.begin()->first);
}

QObject* ObjectPropertyEditorPool::reusePooledEditor()
{
    while (!m_pool.empty()) {
        QPointer<QObject> editor = m_pool.back();
        m_pool.pop_back();
        if (editor) {
            QQmlEngine::setObjectOwnership(editor, QQmlEngine::JavaScriptOwnership);
            return editor;
        }
    }
    return nullptr;
}

void ObjectPropertyEditorPool::handleObjectDestroyed(QObject* object)
{
    const auto target = m_liveEditors.find(object);
    if (target == m_liveEditors.end())
        return;
    PropertyEditors editors = std::move(target->second);
    m_liveEditors.erase(target);
    for (auto& [name, record] : editors)
        giveUp(std::move(record));
}
