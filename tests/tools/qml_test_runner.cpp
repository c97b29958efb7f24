// Copyright Orvo Studio authors.
// Runs one tst_*.qml file (given with -input) with the framework's QML modules
// reachable under qrc:/, as the application itself sees them, and the
// test-only module OrvoTestSupport (TestSupport and TestInput). Windows are
// drawn by the sg2 backend, as in the application.

#include <QtQuickTest/quicktest.h>
#include <QtQml/QQmlEngine>

#include "TestInput.h"
#include "Backend/WindowStateHandlerImpl.h"
#include "InMemoryWindowStateHandler.h"
#include "TestSupport.h"
#include "sg2/plugin.h"

class Setup : public QObject {
  Q_OBJECT

 public:
  Setup() {
    Orvo::TestSupport::Register();
    Orvo::TestInput::Register();
    // Settings objects keep their values in a window-state store in memory:
    // a test never reads or writes a local state file.
    Orvo::WindowStateHandlerImpl::SetPrefsServiceForTesting(nullptr);
    static Orvo::InMemoryWindowStateHandler* const windowState = new Orvo::InMemoryWindowStateHandler();
    Orvo::WindowStateHandlerImpl::SetGlobalWindowStateHandlerForTesting(windowState);
  }

 public slots:
  void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

int main(int argc, char** argv) {
  // Before Qt Quick Test makes the application object.
  sg2::InitPlugin(sg2::SoftwareRenderer::kSg2);
  QTEST_SET_MAIN_SOURCE_PATH
  Setup setup;
  return quick_test_main_with_setup(argc, argv, "orvo", nullptr, &setup);
}

#include "qml_test_runner.moc"
