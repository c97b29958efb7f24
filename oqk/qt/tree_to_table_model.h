// Copyright Orvo Studio authors.
#ifndef OQK_QT_TREE_TO_TABLE_MODEL_H_
#define OQK_QT_TREE_TO_TABLE_MODEL_H_

#include <QtCore/QMetaObject>
#include <QtQmlModels/private/qqmltreemodeltotablemodel_p_p.h>

namespace oqk {

// Qt's tree-to-table adaptor (the flattening behind Qt Quick's tree view)
// kept fully expanded: whenever its model gains rows, moves rows or is reset,
// every row is expanded again, so the table always lists the whole tree in
// tree order. Adds a `count` property for QML, mapping functions, and the
// moveRows() the adaptor lacks, which turns a move of table rows into a move
// among siblings in the model.
//
// The model is set with the adaptor's setModel().
//
// Threading: main thread, in the model's thread.
// Ownership: the model is not owned (the adaptor guards it).
class TreeToTableModel : public QQmlTreeModelToTableModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  explicit TreeToTableModel(QObject* parent = nullptr);
  ~TreeToTableModel() override;

  // The table's rows.
  int count() const;

  Q_INVOKABLE QModelIndex mapToSource(const QModelIndex& proxyIndex) const;
  Q_INVOKABLE QModelIndex mapFromSource(const QModelIndex& sourceIndex) const;
  Q_INVOKABLE void dump() const;
  // The adaptor's own consistency test, dumping its state when it fails.
  Q_INVOKABLE bool testConsistency() const;
  // Expands every row of the model, to any depth.
  Q_INVOKABLE void forceExpandAll();

  // The table is flat: no row has rows below it. (The adaptor answers any
  // parent with its whole row count, which makes proxies and views above it
  // see every row again under every row.)
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;

  // Moves `count` model rows among the siblings of the item behind table row
  // `sourceRow`; the distance in table rows becomes the distance in sibling
  // rows. Both parents must be the same table parent. Refusals log a warning
  // and return false.
  bool moveRows(const QModelIndex& sourceParent,
                int sourceRow,
                int count,
                const QModelIndex& destinationParent,
                int destinationChild) override;

 signals:
  void countChanged();

 private slots:
  void handleModelChanged();

 private:
  void updateCount();

  QMetaObject::Connection rows_inserted_connection_;
  QMetaObject::Connection rows_moved_connection_;
  QMetaObject::Connection model_reset_connection_;
  int count_ = 0;
};

}  // namespace oqk

#endif  // OQK_QT_TREE_TO_TABLE_MODEL_H_
