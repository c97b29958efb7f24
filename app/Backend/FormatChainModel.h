// Copyright Orvo Studio authors.
#pragma once

// The rows of a capture's format chain, for the capture settings view: how
// the frames are requested, negotiated, produced, converted, received and
// rendered, one step per row, as styled text. It shows the newest snapshot
// the capture service sent but replaces what it shows at most once a
// second, always ending on the newest one; a snapshot equal to the shown
// one changes nothing.
//
// Threading: main thread only (a base task runner must run there).
// Ownership: owned by its capture controller, without a QObject parent.

#include <optional>

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "base/memory/weak_ptr.h"
#include "base/timer/timer.h"
#include "streamcore/capture/video/format_chain_step.h"

namespace Orvo {

class FormatChainModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        ComponentNameRole = Qt::UserRole + 1,
        DetailTextRole,
        TooltipTextRole,
    };

    static constexpr base::TimeDelta kRefreshInterval = base::Seconds(1);

    explicit FormatChainModel(QObject* parent = nullptr);
    ~FormatChainModel() override;

    void setSnapshot(streamcore::FormatChainSnapshot snapshot);
    // Shows `snapshot` now; false when it equals the shown one.
    bool applySnapshot(streamcore::FormatChainSnapshot snapshot);
    const streamcore::FormatChainSnapshot& snapshot() const { return m_snapshot; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // "<font color='colour'>text</font>" with the text HTML-escaped.
    static QString Colored(const QString& text, const char* colour);

signals:
    void countChanged();

private:
    void applyPendingSnapshot();
    void startRefreshTimer();
    QString detailText(int row) const;

    streamcore::FormatChainSnapshot m_snapshot;
    std::optional<streamcore::FormatChainSnapshot> m_pending;
    base::OneShotTimer m_refreshTimer;
    base::WeakPtrFactory<FormatChainModel> m_weakFactory { this };
};

} // namespace Orvo
