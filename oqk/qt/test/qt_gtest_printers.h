// Copyright Orvo Studio authors.
#ifndef OQK_QT_TEST_QT_GTEST_PRINTERS_H_
#define OQK_QT_TEST_QT_GTEST_PRINTERS_H_

// Lets GoogleTest print Qt's text and index types in failure messages instead
// of their bytes. Include it in tests that compare them. The printers live in
// Qt's namespace (the global one) so that GoogleTest finds them.

#include <ostream>

#include <QtCore/QDebug>
#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QString>

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QList<QString>& texts, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (i)
      *os << ", ";
    PrintTo(texts[i], os);
  }
  *os << '}';
}

inline void PrintTo(const QModelIndex& index, std::ostream* os) {
  QString text;
  QDebug(&text) << index;
  *os << text.toStdString();
}

inline void PrintTo(const QPersistentModelIndex& index, std::ostream* os) {
  PrintTo(QModelIndex(index), os);
}

#endif  // OQK_QT_TEST_QT_GTEST_PRINTERS_H_
