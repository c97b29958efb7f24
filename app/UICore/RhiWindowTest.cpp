// Copyright Orvo Studio authors.
#include "RhiWindow.h"

#include <QtCore/QProcess>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>

#include <gtest/gtest.h>

#include "QuickGraphics.h"
#include "ScopedRuntimeSwitchOverridesForTesting.h"
#include "base/test/expect_in_child.h"
#include "sg2/plugin.h"
#include "sg2/window_backend.h"

namespace Orvo {
namespace {

// A GUI application on the test's own display, with the rendering switches
// forced to one path: the sg2 backend with its software renderer, as the
// application starts by default, or Qt's rendering interface on OpenGL
// (Mesa's llvmpipe under Xvfb).
class TestApplication
{
public:
    explicit TestApplication(bool software)
        : m_overrides(
            /*headless=*/false, /*softwareRendering=*/software, /*skiaSoftwareRendering=*/false)
    {
        if (software)
            sg2::InitPlugin(sg2::SoftwareRenderer::kSg2);
        InitQtQuickGraphics();
        static int argc = 1;
        static char name[] = "rhi_window_test";
        static char* argv[] = { name, nullptr };
        m_application = std::make_unique<QGuiApplication>(argc, argv);
    }

private:
    ScopedRuntimeSwitchOverridesForTesting m_overrides;
    std::unique_ptr<QGuiApplication> m_application;
};

// The window's WM_NORMAL_HINTS as xprop prints them.
QString NormalHints(const QWindow& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
        { QStringLiteral("-id"), QString::number(window.winId()),
            QStringLiteral("WM_NORMAL_HINTS") });
    xprop.waitForFinished();
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// Shows an OrvoWindow from the module and checks what the window system and
// the renderer make of it.
bool OrvoWindowShowsItsMinimumSizeAndBackground(sg2::BackendKind expectedKind)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Orvo/UICore/OrvoWindow.qml")));
    std::unique_ptr<QObject> object(component.create());
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    if (!window) {
        ADD_FAILURE() << component.errorString().toStdString();
        return false;
    }
    if (sg2::RequestedBackendForWindow(window) != expectedKind)
        return false;
    window->resize(700, 860);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    const QString hints = NormalHints(*window);
    if (!hints.contains(QStringLiteral("program specified minimum size: 690 by 856"))) {
        ADD_FAILURE() << hints.toStdString();
        return false;
    }
    const QImage image = window->grabWindow();
    return !image.isNull() && image.pixelColor(350, 430) == QColor(QStringLiteral("#272729"));
}

TEST(RhiWindowTest, AsksForTheHardwarePathUnlessTheSoftwareSceneGraphIsOn)
{
    EXPECT_IN_CHILD({
        TestApplication application(/*software=*/false);
        RhiWindow hardware;
        CHILD_EXPECT(sg2::RequestedBackendForWindow(&hardware) == sg2::BackendKind::kHardware);
        QQuickWindow plain;
        CHILD_EXPECT(sg2::RequestedBackendForWindow(&plain) == sg2::BackendKind::kSoftware);
    });
    EXPECT_IN_CHILD({
        TestApplication application(/*software=*/true);
        RhiWindow software;
        CHILD_EXPECT(sg2::RequestedBackendForWindow(&software) == sg2::BackendKind::kSoftware);
    });
}

TEST(RhiWindowTest, OrvoWindowOnTheSoftwarePath)
{
    EXPECT_IN_CHILD({
        TestApplication application(/*software=*/true);
        CHILD_EXPECT(OrvoWindowShowsItsMinimumSizeAndBackground(sg2::BackendKind::kSoftware));
        CHILD_EXPECT(QQuickWindow::sceneGraphBackend() == QStringLiteral("sg2"));
    });
}

TEST(RhiWindowTest, OrvoWindowOnTheHardwarePath)
{
    EXPECT_IN_CHILD({
        TestApplication application(/*software=*/false);
        CHILD_EXPECT(OrvoWindowShowsItsMinimumSizeAndBackground(sg2::BackendKind::kHardware));
        CHILD_EXPECT(QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL);
    });
}

} // namespace
} // namespace Orvo
