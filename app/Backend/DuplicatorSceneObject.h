// Copyright Orvo Studio authors.
#pragma once

// A layer that shows a live copy of another layer or of a whole scene,
// named by identifier; it stores nothing of the copied content.
//
// Nesting is bounded: `maxNesting` is kept within 0..5 whatever a stored
// session or QML asks, a nested copy can only lower the limit, and a
// duplicator whose source contains the duplicator itself draws nothing
// instead of copying itself without end.
//
// Threading: main thread only.

#include <QtQml/qqmlregistration.h>

#include "Model/SceneObject.h"

namespace Orvo {

class DuplicatorSceneObject : public SceneObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maxNesting READ maxNesting WRITE setMaxNesting NOTIFY maxNestingChanged)
    Q_PROPERTY(QString sourceSceneId READ sourceSceneId WRITE setSourceSceneId NOTIFY
            sourceSceneIdChanged)
    Q_PROPERTY(QString sourceSceneName READ sourceSceneName WRITE setSourceSceneName NOTIFY
            sourceSceneNameChanged)
    Q_PROPERTY(
        QString sourceItemId READ sourceItemId WRITE setSourceItemId NOTIFY sourceItemIdChanged)
    Q_PROPERTY(QString sourceItemName READ sourceItemName WRITE setSourceItemName NOTIFY
            sourceItemNameChanged)
    Q_PROPERTY(bool duplicateClippingMask READ duplicateClippingMask WRITE
            setDuplicateClippingMask NOTIFY duplicateClippingMaskChanged)

public:
    static constexpr int kMinNesting = 0;
    static constexpr int kMaxNesting = 5;

    explicit DuplicatorSceneObject(QObject* parent = nullptr);
    ~DuplicatorSceneObject() override;

    int maxNesting() const { return m_maxNesting; }
    // Clamped into kMinNesting..kMaxNesting.
    void setMaxNesting(int nesting);
    QString sourceSceneId() const { return m_sourceSceneId; }
    void setSourceSceneId(const QString& id);
    QString sourceSceneName() const { return m_sourceSceneName; }
    void setSourceSceneName(const QString& name);
    QString sourceItemId() const { return m_sourceItemId; }
    void setSourceItemId(const QString& id);
    QString sourceItemName() const { return m_sourceItemName; }
    void setSourceItemName(const QString& name);
    bool duplicateClippingMask() const { return m_duplicateClippingMask; }
    void setDuplicateClippingMask(bool duplicate);

    // The levels a view of this layer may still draw, given its container's
    // (below 0: not set). 0 or less: the view draws nothing.
    Q_INVOKABLE int remainingNestingLevels(int containerLevels) const;
    // Whether the source is this layer, one of its enclosing groups or its
    // own scene: such a copy would contain itself.
    Q_INVOKABLE bool showsItself() const;

    // The source's name when chosen, or the kind's.
    Q_INVOKABLE QString defaultBaseName() const override;
    // A fresh name from the source's, with a counter: "Camera (1)".
    Q_INVOKABLE void resetName() override;

signals:
    void maxNestingChanged();
    void sourceSceneIdChanged();
    void sourceSceneNameChanged();
    void sourceItemIdChanged();
    void sourceItemNameChanged();
    void duplicateClippingMaskChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    int m_maxNesting = 1;
    QString m_sourceSceneId;
    QString m_sourceSceneName;
    QString m_sourceItemId;
    QString m_sourceItemName;
    bool m_duplicateClippingMask = false;
};

} // namespace Orvo
