// Copyright Orvo Studio authors.
// Runs one tst_*.qml file (given with -input) with the framework's QML modules
// reachable under qrc:/, as the application itself sees them, and the
// test-only module OrvoTestSupport (TestSupport and TestInput).

#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include "TestInput.h"
#include "TestSupport.h"

class Setup : public QObject {
  Q_OBJECT

 public:
  Setup() {
    Orvo::TestSupport::Register();
    Orvo::TestInput::Register();
  }

 public slots:
  void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(orvo, Setup)

#include "qml_test_runner.moc"
