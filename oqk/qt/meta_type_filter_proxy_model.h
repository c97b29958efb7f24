// Copyright Orvo Studio authors.
#ifndef OQK_QT_META_TYPE_FILTER_PROXY_MODEL_H_
#define OQK_QT_META_TYPE_FILTER_PROXY_MODEL_H_

#include <QtCore/QMetaType>
#include <QtCore/QSortFilterProxyModel>

namespace oqk {

// Shows only the rows of a flat source model whose object (read at the
// proxy's filterRole()) is of one QObject class or a class derived from it,
// and lets QML find and reorder those rows. Rows that hold no object are
// hidden. Moves are passed on to the source, so the source decides whether
// they happen; the proxy then follows the source's own move signals.
//
// Only the source's top level is filtered: the filter reads row `sourceRow`
// at the source's root whatever parent Qt asks about, which is right for the
// flat (list and tree-to-table) sources this serves and wrong for trees.
//
// Threading: main thread, with its source.
// Ownership: the source is not owned (QSortFilterProxyModel semantics).
//
//   MetaTypeFilterProxyModel nodes(QMetaType::fromType<AudioNode*>());
//   nodes.setFilterRole(256);
//   nodes.setSourceModel(&table);
class MetaTypeFilterProxyModel : public QSortFilterProxyModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  // `type` must describe a QObject class (a pointer to one, or the class).
  explicit MetaTypeFilterProxyModel(QMetaType type, QObject* parent = nullptr);
  ~MetaTypeFilterProxyModel() override;

  // Rows at the proxy's root.
  Q_INVOKABLE int count() const;
  // The proxy index of the row holding `item`; invalid when it is filtered out
  // or not in the source.
  Q_INVOKABLE QModelIndex indexOf(QObject* item) const;
  // One-row moves in proxy rows. They ask the source to move; whether it does
  // is the source's decision, so nothing is returned to QML.
  Q_INVOKABLE void moveUp(int row);
  Q_INVOKABLE void moveDown(int row);
  // `to` in Qt's destination convention: the row before which the item lands.
  Q_INVOKABLE void move(int from, int to);

  // Moves `count` source rows starting at the source row behind proxy row
  // `sourceRow`, shifting the destination by the same offset between proxy
  // and source rows. Both sides use the moved row's source parent.
  bool moveRows(const QModelIndex& sourceParent,
                int sourceRow,
                int count,
                const QModelIndex& destinationParent,
                int destinationChild) override;

 signals:
  void countChanged();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  const QMetaType m_metaType;
};

}  // namespace oqk

#endif  // OQK_QT_META_TYPE_FILTER_PROXY_MODEL_H_
