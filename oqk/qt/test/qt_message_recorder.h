// Copyright Orvo Studio authors.
#ifndef OQK_QT_TEST_QT_MESSAGE_RECORDER_H_
#define OQK_QT_TEST_QT_MESSAGE_RECORDER_H_

// Records Qt's own messages (qWarning, qCInfo, ...) while it lives, with their
// category, and swallows them so expected warnings do not clutter test
// output. Model tests pair it with QAbstractItemModelTester in its warning
// mode: every failure the tester finds is a message of the category
// "qt.modeltest".
//
//   oqk::test::QtMessageRecorder messages;
//   QAbstractItemModelTester tester(&model,
//       QAbstractItemModelTester::FailureReportingMode::Warning);
//   ... change the model ...
//   EXPECT_THAT(messages.TextsOf("qt.modeltest"), IsEmpty());
//
// Main thread only; not nestable.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include "base/check.h"

namespace oqk::test {

class QtMessageRecorder {
 public:
  struct Message {
    QtMsgType type;
    QByteArray category;
    QString text;
  };

  QtMessageRecorder() {
    CHECK(!current_);
    current_ = this;
    previous_ = qInstallMessageHandler(&Handle);
  }
  ~QtMessageRecorder() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  QtMessageRecorder(const QtMessageRecorder&) = delete;
  QtMessageRecorder& operator=(const QtMessageRecorder&) = delete;

  const QList<Message>& messages() const { return messages_; }

  // The texts of the messages of one category ("default" for qWarning() and
  // its kin without a category).
  QStringList TextsOf(const QByteArray& category) const {
    QStringList texts;
    for (const Message& message : messages_) {
      if (message.category == category)
        texts.append(message.text);
    }
    return texts;
  }

  void Clear() { messages_.clear(); }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    QtMessageRecorder* self = current_;
    CHECK(self);
    self->messages_.append(
        {type, QByteArray(context.category ? context.category : "default"), text});
  }

  static inline QtMessageRecorder* current_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  QList<Message> messages_;
};

}  // namespace oqk::test

#endif  // OQK_QT_TEST_QT_MESSAGE_RECORDER_H_
