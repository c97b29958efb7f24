// Copyright Orvo Studio authors.
#pragma once

// The application's QGuiApplication. Its private part installs the
// task-runner event dispatcher on the main thread while Qt builds the
// application, and links of the application's own URL schemes ("orvo",
// "qelm") that the system opens arrive as orvoUrlOpenRequested().
//
// Threading: main thread, which must run the platform's main task queue
// before the application is constructed.
// Ownership: owned by the start-up runner; owns the main-thread dispatcher.

#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>

namespace Orvo {

class GuiApplication : public QGuiApplication
{
    Q_OBJECT

public:
    GuiApplication(int& argc, char** argv);
    // For Qt's meta-type system: no arguments.
    GuiApplication();
    ~GuiApplication() override;

    // Runs Qt's event loop and returns its result.
    static int exec();

signals:
    void orvoUrlOpenRequested(QUrl url);

protected:
    bool event(QEvent* event) override;
};

// Whether the URL's scheme is "orvo" or "qelm", in any case.
bool IsSupportedCustomScheme(const QUrl& url);

} // namespace Orvo
