// Copyright Orvo Studio authors.
#include "ObjectPropertyEditorPool.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtQml/QJSEngine>
#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"

namespace {

// A target with two editable properties.
class Target : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString color MEMBER m_color)
    Q_PROPERTY(QString folder MEMBER m_folder)

public:
    QString m_color;
    QString m_folder;
};

void RunLaterTurns()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ObjectPropertyEditorPoolTest : public ::testing::Test
{
protected:
    // A callback that records, in call order, the name it was made with.
    QJSValue Recording(const QString& name)
    {
        return m_js.evaluate(QStringLiteral("(function() { calls.push('%1') })").arg(name));
    }
    QStringList Calls() { return m_js.globalObject().property(QStringLiteral("calls")).toVariant().toStringList(); }

    void SetUp() override { m_js.globalObject().setProperty(QStringLiteral("calls"), m_js.newArray()); }

    QJSEngine m_js;
    ObjectPropertyEditorPool m_pool;
    Target m_target;
};

TEST_F(ObjectPropertyEditorPoolTest, WithoutAPoolReleasedEditorsAreDeletedAndNoCallbackRuns)
{
    QPointer<QObject> editor = new QObject;
    ASSERT_TRUE(m_pool.addEditor(&m_target, QStringLiteral("color"), editor, Recording(QStringLiteral("a"))));
    EXPECT_EQ(m_pool.getEditor(&m_target, QStringLiteral("color")), editor);
    EXPECT_EQ(m_pool.count(), 1);

    EXPECT_TRUE(m_pool.releaseEditor(&m_target, QStringLiteral("color")));
    RunLaterTurns();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_EQ(m_pool.reusePooledEditor(), nullptr);
    EXPECT_EQ(m_pool.count(), 0);
}

TEST_F(ObjectPropertyEditorPoolTest, APoolOfOneKeepsTheFirstReleasedEditorForReuse)
{
    m_pool.setMaxPoolSize(1);
    Target other;
    QPointer<QObject> first = new QObject;
    QPointer<QObject> second = new QObject;
    ASSERT_TRUE(m_pool.addEditor(&m_target, QStringLiteral("color"), first, Recording(QStringLiteral("first"))));
    ASSERT_TRUE(m_pool.addEditor(&other, QStringLiteral("color"), second, Recording(QStringLiteral("second"))));

    m_pool.releaseEditor(&m_target, QStringLiteral("color"));
    m_pool.releaseEditor(&other, QStringLiteral("color"));
    RunLaterTurns();
    EXPECT_EQ(Calls(), QStringList { QStringLiteral("first") });
    EXPECT_TRUE(second.isNull());

    QObject* reused = m_pool.reusePooledEditor();
    EXPECT_EQ(reused, first);
    EXPECT_EQ(m_pool.reusePooledEditor(), nullptr);
    // Handed out, it may be registered again.
    EXPECT_TRUE(m_pool.addEditor(&other, QStringLiteral("folder"), reused, QJSValue()));
}

TEST_F(ObjectPropertyEditorPoolTest, ShrinkingThePoolDeletesTheMostRecentlyPooledEditors)
{
    m_pool.setMaxPoolSize(3);
    QPointer<QObject> editors[3];
    Target targets[3];
    for (int i = 0; i < 3; ++i) {
        editors[i] = new QObject;
        ASSERT_TRUE(m_pool.addEditor(&targets[i], QStringLiteral("color"), editors[i], QJSValue()));
    }
    for (Target& target : targets)
        m_pool.releaseEditor(&target, QStringLiteral("color"));

    m_pool.setMaxPoolSize(1);
    RunLaterTurns();
    EXPECT_FALSE(editors[0].isNull());
    EXPECT_TRUE(editors[1].isNull());
    EXPECT_TRUE(editors[2].isNull());
}

TEST_F(ObjectPropertyEditorPoolTest, RefusalsLeaveThePoolUnchanged)
{
    QObject editor;
    QObject parented(&m_target);
    QObject unparented;
    Target other;
    ASSERT_TRUE(m_pool.addEditor(&m_target, QStringLiteral("color"), &unparented, QJSValue()));

    const struct {
        QObject* object;
        const char* property;
        QObject* editor;
        const char* warning;
    } kCases[] = {
        { nullptr, "color", &editor, "'object' must not be nullptr." },
        { &m_target, "nope", &editor, "'propertyName' 'nope' does not match a property on the provided object." },
        { &m_target, "destroyed", &editor,
            "'propertyName' 'destroyed' does not match a property on the provided object." },
        { &m_target, "folder", nullptr, "'editor' must not be nullptr." },
        { &m_target, "folder", &parented, "'editor' must not have a parent set." },
        { &other, "folder", &unparented,
            "'editor' is already associated with a QObject property. Cannot associate an editor more than "
            "once otherwise ownership is ambiguous." },
        { &m_target, "color", &editor, "'editor' already exists for provided 'object' 'propertyName' pair." },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.warning);
        base::test::ScopedLogCapture log(
            base::test::ScopedLogCapture::Part::kMessageTrimmed, base::test::ScopedLogCapture::Disposition::kSwallow);
        EXPECT_FALSE(m_pool.addEditor(c.object, QString::fromLatin1(c.property), c.editor, QJSValue()));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], c.warning);
        EXPECT_EQ(m_pool.count(), 1);
    }
    base::test::ScopedLogCapture log(
        base::test::ScopedLogCapture::Part::kMessageTrimmed, base::test::ScopedLogCapture::Disposition::kSwallow);
    EXPECT_FALSE(m_pool.releaseEditor(&other, QStringLiteral("color")));
    EXPECT_FALSE(m_pool.releaseEditor(&m_target, QStringLiteral("folder")));
    m_pool.setMaxPoolSize(-1);
    EXPECT_EQ(m_pool.maxPoolSize(), 0);
    EXPECT_EQ(m_pool.count(), 1);
    m_pool.releaseAllEditors();
}

TEST_F(ObjectPropertyEditorPoolTest, ADestroyedTargetGivesUpItsEditorsOnALaterTurnInPropertyOrder)
{
    m_pool.setMaxPoolSize(2);
    auto* target = new Target;
    ASSERT_TRUE(m_pool.addEditor(target, QStringLiteral("folder"), new QObject, Recording(QStringLiteral("folder"))));
    ASSERT_TRUE(m_pool.addEditor(target, QStringLiteral("color"), new QObject, Recording(QStringLiteral("color"))));
    delete target;
    EXPECT_EQ(m_pool.count(), 2);

    RunLaterTurns();
    EXPECT_EQ(m_pool.count(), 0);
    EXPECT_EQ(Calls(), (QStringList { QStringLiteral("color"), QStringLiteral("folder") }));
}

TEST_F(ObjectPropertyEditorPoolTest, AnEditorDestroyedElsewhereIsNeverTouchedAgain)
{
    m_pool.setMaxPoolSize(1);
    auto* editor = new QObject;
    ASSERT_TRUE(m_pool.addEditor(&m_target, QStringLiteral("color"), editor, QJSValue()));
    m_pool.releaseEditor(&m_target, QStringLiteral("color"));
    delete editor;
    EXPECT_EQ(m_pool.reusePooledEditor(), nullptr);
}

} // namespace

#include "ObjectPropertyEditorPoolTest.moc"
