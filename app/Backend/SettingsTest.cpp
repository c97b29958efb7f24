// Copyright Orvo Studio authors.
#include "Backend/Settings.h"

#include <memory>

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <gtest/gtest.h>

#include "Backend/WindowManager.h"
#include "Backend/WindowStateHandlerImpl.h"
#include "base/test/task_environment.h"

namespace Orvo {
namespace {

// A window-state store without a local state file (its properties live in
// memory) over mock time, and a QML engine that makes settings objects.
class SettingsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "test";
        static char* argv[] = { arg0, nullptr };
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }

    void SetUp() override
    {
        WindowStateHandlerImpl::SetPrefsServiceForTesting(nullptr);
        m_handler = std::make_unique<WindowStateHandlerImpl>();
        WindowStateHandlerImpl::SetGlobalWindowStateHandlerForTesting(m_handler.get());
    }

    void TearDown() override
    {
        WindowStateHandlerImpl::ClearGlobalWindowStateHandlerForTesting();
        m_handler.reset();
        WindowStateHandlerImpl::ClearPrefsServiceForTesting();
    }

    std::unique_ptr<QObject> Make(const QByteArray& properties)
    {
        QQmlComponent component(&m_engine);
        component.setData("import Orvo\nSettings {\n    category: \"editor\"\n" + properties + "}\n",
            QUrl(QStringLiteral("qrc:/settings.qml")));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    base::test::TaskEnvironment m_taskEnvironment { base::test::TaskEnvironment::TimeSource::MOCK_TIME };
    std::unique_ptr<WindowStateHandlerImpl> m_handler;
    QQmlEngine m_engine;
};

TEST_F(SettingsTest, AbsentKeysAreWrittenWithTheirDefaultsAtCompletion)
{
    std::unique_ptr<QObject> settings = Make("property int width: 280\nproperty real ratio: 0.36\n"
                                             "property bool swapped: false\nproperty string seen: \"\"\n");
    int width = 0;
    double ratio = 0;
    bool swapped = true;
    QString seen = QStringLiteral("x");
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("editor.width"), &width));
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("editor.ratio"), &ratio));
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("editor.swapped"), &swapped));
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("editor.seen"), &seen));
    EXPECT_EQ(width, 280);
    EXPECT_DOUBLE_EQ(ratio, 0.36);
    EXPECT_FALSE(swapped);
    EXPECT_EQ(seen, QString());
}

TEST_F(SettingsTest, StoredValuesReplaceTheDefaultsAndChangesAreStored)
{
    StoreWindowStateProperty(QStringLiteral("editor.width"), 200);
    std::unique_ptr<QObject> settings = Make("property int width: 280\nproperty int height: 345\n");
    EXPECT_EQ(settings->property("width").toInt(), 200);
    EXPECT_EQ(settings->property("height").toInt(), 345);

    settings->setProperty("height", 400);
    int height = 0;
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("editor.height"), &height));
    EXPECT_EQ(height, 400);

    // A second object of the category reads what the first stored.
    std::unique_ptr<QObject> other = Make("property int height: 345\n");
    EXPECT_EQ(other->property("height").toInt(), 400);
}

TEST_F(SettingsTest, AStoredValueOfAnotherTypeKeepsTheDefault)
{
    StoreWindowStateProperty(QStringLiteral("editor.width"), QStringLiteral("wide"));
    std::unique_ptr<QObject> settings = Make("property int width: 280\n");
    EXPECT_EQ(settings->property("width").toInt(), 280);
}

TEST_F(SettingsTest, ADeprecatedPropertyRemovesItsOldKey)
{
    StoreWindowStateProperty(QStringLiteral("editor.dismissed"), true);
    std::unique_ptr<QObject> settings = Make("property bool dismissed_deprecated: false\n");
    EXPECT_FALSE(HasWindowStateProperty(QStringLiteral("editor.dismissed")));
    EXPECT_FALSE(HasWindowStateProperty(QStringLiteral("editor.dismissed_deprecated")));
}

} // namespace
} // namespace Orvo
