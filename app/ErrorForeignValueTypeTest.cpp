// Copyright Orvo Studio authors.
// The error record, lists of it, the error categories and the list-model
// base as QML sees them: records made on the native side and read in QML,
// values made in QML and read back on the native side.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "ErrorForeignValueType.h"
#include "QmlErrorCategoryEnums.h"
#include "oqk/qt/list_model.h"
#include "oqk/qt/scoped_qptr.h"
#include "streamcore/error.h"

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

namespace Orvo {
namespace {

using Category = streamcore::Error::Category;
using Severity = streamcore::Error::Severity;

// Native side of the tests: hands records, lists and models to QML and
// keeps what QML passes back.
class NativeSide : public QObject
{
    Q_OBJECT
    Q_PROPERTY(streamcore::Error error READ error CONSTANT)
    Q_PROPERTY(std::vector<streamcore::Error> errors READ errors CONSTANT)
    Q_PROPERTY(oqk::ListModelBase* model READ model CONSTANT)
    Q_PROPERTY(QAbstractListModel* otherModel READ otherModel CONSTANT)

public:
    NativeSide()
    {
        m_model.Append(oqk::make_qptr<QObject>());
        m_model.Append(oqk::make_qptr<QObject>());
    }

    streamcore::Error error() const { return m_error; }
    std::vector<streamcore::Error> errors() const { return m_errors; }
    oqk::ListModelBase* model() { return &m_model; }
    QAbstractListModel* otherModel() { return &m_otherModel; }

    // As a native category parameter (an object's logError) receives it.
    Q_INVOKABLE int categoryNumber(QmlErrorCategoryEnums::ErrorCategory category) const
    {
        return static_cast<int>(static_cast<Category>(category));
    }
    Q_INVOKABLE void keep(const streamcore::Error& error) { m_kept = error; }

    streamcore::Error m_error;
    std::vector<streamcore::Error> m_errors;
    std::optional<streamcore::Error> m_kept;

private:
    class PlainModel : public QAbstractListModel
    {
    public:
        int rowCount(const QModelIndex&) const override { return 0; }
        QVariant data(const QModelIndex&, int) const override { return {}; }
    };

    oqk::ListModel<QObject> m_model;
    PlainModel m_otherModel;
};

class ErrorForeignValueTypeTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance())
            s_application = new QGuiApplication(s_argc, s_argv);
    }

    void SetUp() override
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->rootContext()->setContextProperty(QStringLiteral("nativeSide"), &m_native);
    }

    // Creates a document importing Orvo under the qualifier `Orvo`, with
    // `declarations` in its root object, and answers the root, or null with
    // the errors in `errors`.
    std::unique_ptr<QObject> Create(const QByteArray& declarations, QString* errors = nullptr)
    {
        QQmlComponent component(m_engine.get());
        component.setData("import QtQml\nimport Orvo as Orvo\nQtObject {\n" + declarations + "\n}",
            QUrl(QStringLiteral("qrc:/test/Test.qml")));
        std::unique_ptr<QObject> root(component.create());
        if (errors)
            *errors = component.errorString();
        return root;
    }

    // The value of the JavaScript `expression`, evaluated in a document.
    QVariant Evaluate(const QByteArray& expression)
    {
        QString errors;
        std::unique_ptr<QObject> root = Create("property var v: " + expression, &errors);
        EXPECT_TRUE(root) << errors.toStdString();
        return root ? root->property("v") : QVariant();
    }

    NativeSide m_native;
    std::unique_ptr<QQmlEngine> m_engine;

    static inline int s_argc = 1;
    static inline char s_arg0[] = "test";
    static inline char* s_argv[] = { s_arg0, nullptr };
    static inline QGuiApplication* s_application = nullptr;
};

TEST_F(ErrorForeignValueTypeTest, QmlReadsEveryFieldOfANativeRecord)
{
    m_native.m_error.name = "Caméra débranchée";
    m_native.m_error.description = "Reconnecte-la — puis réessaie";
    m_native.m_error.category = Category::kInvalidConfiguration;
    m_native.m_error.severity = Severity::kCritical;
    m_native.m_error.object_id = base::UnguessableToken::Create();

    EXPECT_EQ(Evaluate("nativeSide.error.name").toString(), QStringLiteral("Caméra débranchée"));
    EXPECT_EQ(Evaluate("nativeSide.error.description").toString(),
        QStringLiteral("Reconnecte-la — puis réessaie"));
    EXPECT_EQ(Evaluate("nativeSide.error.category").toInt(), 3);
    EXPECT_EQ(Evaluate("nativeSide.error.isError").toBool(), true);
    // A QML value sees no more than these four.
    EXPECT_EQ(Evaluate("Object.keys(nativeSide.error).sort().join(',')").toString(),
        QStringLiteral("category,description,isError,name"));
}

TEST_F(ErrorForeignValueTypeTest, AbsentAndEmptyDescriptionsBothReadAsEmpty)
{
    for (const std::optional<std::string>& description :
        { std::optional<std::string>(), std::optional<std::string>("") }) {
        m_native.m_error.description = description;
        QVariant read = Evaluate("nativeSide.error.description");
        EXPECT_EQ(read.typeId(), QMetaType::QString);
        EXPECT_EQ(read.toString(), QString());
    }
}

TEST_F(ErrorForeignValueTypeTest, OnlyErrorCriticalAndFatalCountAsErrors)
{
    const struct
    {
        int severity;
        bool isError;
    } cases[] = { { 0, false }, { 1, false }, { 2, true }, { 3, true }, { 4, true },
        // A number outside the table, as read from a file or a peer.
        { 7, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.severity);
        m_native.m_error.severity = static_cast<Severity>(c.severity);
        EXPECT_EQ(Evaluate("nativeSide.error.isError").toBool(), c.isError);
    }
}

// Every native category compares equal to its own QML name and to no other,
// on the namespace and through the enumeration's name; "already in use" has
// no name, and a number outside the table reads unchanged.
TEST_F(ErrorForeignValueTypeTest, CategoriesCompareEqualToTheirNamesOnly)
{
    const QByteArray names
        = "['MissingResource', 'InsufficientPermissions', 'InvalidConfiguration',"
          " 'IncompatibleVersion', 'CrashRecovery', 'Unspecified']";
    const struct
    {
        int category;
        const char* name;
    } cases[] = { { 0, "MissingResource" }, { 1, "InsufficientPermissions" }, { 2, "" },
        { 3, "InvalidConfiguration" }, { 4, "IncompatibleVersion" }, { 5, "CrashRecovery" },
        { 6, "Unspecified" }, { 9, "" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        m_native.m_error.category = static_cast<Category>(c.category);
        EXPECT_EQ(Evaluate(names
                      + ".filter(n => nativeSide.error.category === Orvo.ErrorCategory[n])"
                        ".join(',')")
                      .toString(),
            QLatin1String(c.name));
        EXPECT_EQ(
            Evaluate(names
                + ".filter(n => nativeSide.error.category === Orvo.ErrorCategory.ErrorCategory[n])"
                  ".join(',')")
                .toString(),
            QLatin1String(c.name));
        EXPECT_EQ(Evaluate("nativeSide.error.category").toInt(), c.category);
    }
}

TEST_F(ErrorForeignValueTypeTest, NamesPassedToANativeCategoryParameterArriveAsThatCategory)
{
    const struct
    {
        const char* name;
        Category category;
    } cases[] = { { "MissingResource", Category::kMissingResource },
        { "InsufficientPermissions", Category::kInsufficientPermissions },
        { "InvalidConfiguration", Category::kInvalidConfiguration },
        { "IncompatibleVersion", Category::kIncompatibleVersion },
        { "CrashRecovery", Category::kCrashRecovery }, { "Unspecified", Category::kUnspecified } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            Evaluate(QByteArray("nativeSide.categoryNumber(Orvo.ErrorCategory.") + c.name + ")")
                .toInt(),
            static_cast<int>(c.category));
        EXPECT_EQ(Evaluate(QByteArray("nativeSide.categoryNumber(Orvo.ErrorCategory.ErrorCategory.")
                      + c.name + ")")
                      .toInt(),
            static_cast<int>(c.category));
    }
}

// What the native side receives of a value QML built from a message.
TEST_F(ErrorForeignValueTypeTest, ValuesBuiltFromAMessageReachTheNativeSideAsRecords)
{
    const struct
    {
        const char* message;
        std::string name;
        Severity severity;
    } cases[] = { { "", "", Severity::kNone }, { "Disk full", "Disk full", Severity::kError },
        { "Überlauf ✓", "Überlauf ✓", Severity::kError } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        m_native.m_kept.reset();
        const base::TimeTicks before = base::TimeTicks::Now();
        QString errors;
        std::unique_ptr<QObject> root = Create(QByteArray("property string message: \"") + c.message
                + "\"\nproperty Orvo.error bound: message\n"
                  "Component.onCompleted: nativeSide.keep(Orvo.ValueTypeFactory.error(message))",
            &errors);
        ASSERT_TRUE(root) << errors.toStdString();
        ASSERT_TRUE(m_native.m_kept);
        const streamcore::Error& kept = *m_native.m_kept;
        EXPECT_EQ(kept.name, c.name);
        EXPECT_FALSE(kept.description);
        EXPECT_EQ(kept.category, Category::kUnspecified);
        EXPECT_EQ(kept.severity, c.severity);
        EXPECT_FALSE(kept.object_id);
        EXPECT_GE(kept.timestamp, before);

        // A property bound to the message holds the same record, made anew.
        const streamcore::Error bound = root->property("bound").value<streamcore::Error>();
        EXPECT_TRUE(bound.IsRepeatError(kept));
    }
}

TEST_F(ErrorForeignValueTypeTest, AnErrorPropertyWithoutInitialValueHoldsTheRecordDefault)
{
    std::unique_ptr<QObject> root = Create("property Orvo.error held");
    ASSERT_TRUE(root);
    const streamcore::Error held = root->property("held").value<streamcore::Error>();
    EXPECT_TRUE(held.IsRepeatError(streamcore::Error()));
    EXPECT_EQ(held.severity, Severity::kError);
}

// Only a string makes an `error`: anything else is a failed assignment that
// leaves the property as it was, never a record made up from the value.
TEST_F(ErrorForeignValueTypeTest, AssigningANonStringFailsAndKeepsTheProperty)
{
    for (const char* value : { "5", "({ name: 'Disk full' })", "null" }) {
        SCOPED_TRACE(value);
        std::unique_ptr<QObject> root = Create(
            QByteArray("property var source: ") + value + "\nproperty Orvo.error held: source");
        ASSERT_TRUE(root);
        const streamcore::Error held = root->property("held").value<streamcore::Error>();
        EXPECT_TRUE(held.IsRepeatError(streamcore::Error()));
    }
}

TEST_F(ErrorForeignValueTypeTest, QmlCannotWriteAnyField)
{
    m_native.m_error.name = "Original";
    EXPECT_EQ(Evaluate("(function() { 'use strict'; const e = nativeSide.error;"
                       " for (const field of ['name', 'description', 'category', 'isError']) {"
                       "   try { e[field] = 1; return 'wrote ' + field; } catch (x) {} }"
                       " return e.name; })()")
                  .toString(),
        QStringLiteral("Original"));
}

TEST_F(ErrorForeignValueTypeTest, ListsOfErrorsReadAsArraysOfErrorValues)
{
    streamcore::Error first;
    first.name = "Scene skipped";
    first.description = "Its file is gone";
    first.category = Category::kCrashRecovery;
    streamcore::Error second;
    second.name = "Layer skipped";
    second.severity = Severity::kWarning;
    m_native.m_errors = { first, second };

    EXPECT_EQ(Evaluate("nativeSide.errors.length").toInt(), 2);
    EXPECT_EQ(Evaluate("nativeSide.errors[0].name + '|' + nativeSide.errors[0].description + '|'"
                       " + (nativeSide.errors[0].category === Orvo.ErrorCategory.CrashRecovery)"
                       " + '|' + nativeSide.errors[0].isError")
                  .toString(),
        QStringLiteral("Scene skipped|Its file is gone|true|true"));
    EXPECT_EQ(Evaluate("nativeSide.errors[1].isError").toBool(), false);
    EXPECT_EQ(Evaluate("nativeSide.errors[2] === undefined").toBool(), true);
    EXPECT_EQ(Evaluate("nativeSide.errors.map(e => e.name).join(',')").toString(),
        QStringLiteral("Scene skipped,Layer skipped"));
    EXPECT_EQ(Evaluate("(function() { let names = []; for (const e of nativeSide.errors)"
                       " names.push(e.name); return names.join(','); })()")
                  .toString(),
        QStringLiteral("Scene skipped,Layer skipped"));

    m_native.m_errors.clear();
    EXPECT_EQ(Evaluate("nativeSide.errors.length").toInt(), 0);
}

TEST_F(ErrorForeignValueTypeTest, AListModelBasePropertyHoldsAnyDerivedModelOnly)
{
    QString errors;
    std::unique_ptr<QObject> root
        = Create("property Orvo.ListModelBase model: nativeSide.model\n"
                 "property var v: model.count + '|' + model.length() + '|' + model.empty()",
            &errors);
    ASSERT_TRUE(root) << errors.toStdString();
    EXPECT_EQ(root->property("model").value<QObject*>(), m_native.model());
    EXPECT_EQ(root->property("v").toString(), QStringLiteral("2|2|false"));

    // A list model of another lineage is refused.
    root = Create("property Orvo.ListModelBase model: nativeSide.otherModel", &errors);
    ASSERT_TRUE(root) << errors.toStdString();
    EXPECT_EQ(root->property("model").value<QObject*>(), nullptr);
}

TEST_F(ErrorForeignValueTypeTest, CreatingAListModelBaseFailsWithItsReason)
{
    QString errors;
    EXPECT_FALSE(Create("property Orvo.ListModelBase model: Orvo.ListModelBase {}", &errors));
    EXPECT_TRUE(errors.contains(QLatin1String("ListModelBase is abstract on the native side")))
        << errors.toStdString();
}

} // namespace
} // namespace Orvo

#include "ErrorForeignValueTypeTest.moc"
