// Copyright Orvo Studio authors.
#include "Model/QuickPersistentKeyValueStore.h"

#include <QtGui/QColor>
#include <QtQml/QJSEngine>
#include <gtest/gtest.h>

#include "Model/ModelTestSupport.h"
#include "oqk/qt/test/qt_message_recorder.h"

namespace Orvo {
namespace {

// Each case runs a script with the store as `store` over one dictionary.
class QuickPersistentKeyValueStoreTest : public test::ModelTest
{
protected:
    QJSValue run(const QString& script)
    {
        m_engine.globalObject().setProperty(QStringLiteral("store"),
            QuickPersistentKeyValueStore::CreateWithJSOwnership(&m_dict, m_engine));
        return m_engine.evaluate(script);
    }

    QJSEngine m_engine;
    base::Value::Dict m_dict;
};

TEST_F(QuickPersistentKeyValueStoreTest, ValuesRoundTripWithTheirTypes)
{
    struct Case
    {
        const char* script;
        const char* result;
    };
    const Case cases[] = {
        { "store.set('n', 400); store.getNumber('n')", "400" },
        { "store.set('t', 'hello'); store.getString('t')", "hello" },
        { "store.set('b', true); store.getBoolean('b')", "true" },
        { "store.set('b', true); store.getString('b')", "null" },
        { "store.set('t', 'x'); store.getNumber('t')", "null" },
        { "store.set('n', 1); store.getBoolean('n')", "null" },
        { "store.getString('missing')", "null" },
        { "store.set('a.b', 1); store.getNumber('a.b')", "1" },
        { "store.set('k', 1); [store.remove('k'), store.remove('k')].join()", "true,false" },
    };
    for (const Case& c : cases) {
        m_dict.clear();
        EXPECT_EQ(run(QString::fromLatin1(c.script)).toString(), QString::fromLatin1(c.result))
            << c.script;
    }
    run("store.set('n', 400)");
    EXPECT_TRUE(m_dict.Find("n")->is_double()) << "numbers are stored as doubles";
}

TEST_F(QuickPersistentKeyValueStoreTest, ColoursAreStoredAsTextWithAlpha)
{
    m_engine.globalObject().setProperty(
        QStringLiteral("colour"), m_engine.toScriptValue(QColor::fromRgb(255, 0, 0, 128)));
    EXPECT_EQ(run("store.set('c', colour); store.getString('c')").toString(),
        QStringLiteral("#80ff0000"));
    EXPECT_EQ(
        run("store.getColor('c')").toVariant().value<QColor>(), QColor::fromRgb(255, 0, 0, 128));
    m_dict.Set("named", "navy");
    EXPECT_EQ(run("store.getColor('named')").toVariant().value<QColor>(), QColor("navy"));

    oqk::test::QtMessageRecorder messages;
    m_dict.Set("bad", "not a colour");
    EXPECT_TRUE(run("store.getColor('bad')").isNull());
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().front().text,
        QStringLiteral("Got invalid color when converting from string: not a colour"));
}

TEST_F(QuickPersistentKeyValueStoreTest, OtherValuesAreRefusedAndKeepThePreviousOne)
{
    oqk::test::QtMessageRecorder messages;
    for (const char* value : { "null", "undefined", "[1]", "({a: 1})", "new Date()" }) {
        m_dict.Set("k", "before");
        const QJSValue result = run(QStringLiteral("store.set('k', %1)").arg(value));
        EXPECT_TRUE(result.isError()) << value;
        EXPECT_EQ(result.property(QStringLiteral("message")).toString(),
            QStringLiteral("Invalid value type for key \"k\"."));
        EXPECT_EQ(*m_dict.FindString("k"), "before") << value;
    }
}

TEST_F(QuickPersistentKeyValueStoreTest, ADetachedStoreReadsNullsAndWritesNothing)
{
    auto store = QuickPersistentKeyValueStore::Create(&m_dict);
    m_dict.Set("k", "v");
    store->detach();
    EXPECT_TRUE(store->getString(QStringLiteral("k")).isNull());
    store->set(QStringLiteral("k"), QJSValue(QStringLiteral("w")));
    EXPECT_EQ(*m_dict.FindString("k"), "v");
}

} // namespace
} // namespace Orvo
