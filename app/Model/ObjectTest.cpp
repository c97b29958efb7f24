// Copyright Orvo Studio authors.
#include "Model/Object.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/UndoSystem.h"
#include "Model/MementoUndoCommand.h"
#include "Model/ModelTestSupport.h"
#include "UserActions.h"
#include "base/functional/bind.h"
#include "base/json/json_reader.h"

namespace Orvo {
namespace {

using test::RecordingRestoreContext;
using Category = streamcore::Error::Category;
using Severity = streamcore::Error::Severity;

class ObjectTest : public test::ModelTest
{
protected:
    // A parentless object of the fake session.
    Object* makeObject(const QString& name = QStringLiteral("Object"))
    {
        auto* object = new Object();
        object->setName(name);
        return object;
    }

    static base::Value::Dict Parse(std::string_view json)
    {
        std::optional<base::Value> value = base::JSONReader::Read(json);
        CHECK(value && value->is_dict());
        return std::move(value->GetDict());
    }
};

TEST_F(ObjectTest, IdentifierIs32UpperCaseHexDigitsAndResolvesUntilDestroySoon)
{
    Object* object = makeObject();
    const QString text = object->idString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(text).hasMatch())
        << text.toStdString();
    const base::UnguessableToken id = object->id();
    EXPECT_EQ(Object::GetObjectWithId(id), object);

    QPointer<Object> guard(object);
    object->destroySoon();
    EXPECT_EQ(Object::GetObjectWithId(id), nullptr);
    EXPECT_TRUE(guard) << "deletion is deferred";
    FlushDeferredDeletes();
    EXPECT_FALSE(guard);
}

TEST_F(ObjectTest, StoredIdIsRestoredAndReadBackInTheSameTextForm)
{
    Object* source = makeObject();
    base::Value::Dict dict;
    source->storeTo(dict, /*withId=*/true);
    const std::string storedId = *dict.FindString("id");
    source->destroySoon();
    FlushDeferredDeletes();

    Object* restored = makeObject();
    restored->restoreFrom(nullptr, dict);
    EXPECT_EQ(restored->idString().toStdString(), storedId);
    EXPECT_EQ(Object::GetObjectWithId(restored->id()), restored);
    restored->destroySoon();
}

TEST_F(ObjectTest, AStoredIdOtherThanTheObjectsOwnIsIgnored)
{
    Object* object = makeObject();
    const base::UnguessableToken id = object->id();
    object->restoreFrom(nullptr, Parse(R"({"id": "00112233445566778899AABBCCDDEEFF"})"));
    object->restoreFrom(nullptr, Parse(R"({"id": "not an id"})"));
    object->restoreFrom(nullptr, Parse(R"({"id": "00000000000000000000000000000000"})"));
    EXPECT_EQ(object->id(), id);
    EXPECT_EQ(Object::GetObjectWithId(id), object);
    object->destroySoon();
}

TEST_F(ObjectTest, VersionReadsAsStoredIntegerAndOtherwiseAsOne)
{
    struct Case
    {
        const char* json;
        int version;
    };
    const Case cases[] = {
        { R"({"version": 2})", 2 },
        { R"({"version": 2.0})", 2 },
        { R"({"version": 2.9})", 2 },
        { R"({"version": -2.5})", -2 },
        { R"({"version": "3"})", 1 },
        { R"({})", 1 },
        { R"({"version": 1e300})", 1 },
        { R"({"version": [2]})", 1 },
        { R"({"version": true})", 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Object::restoreVersion(Parse(c.json)), c.version) << c.json;
}

TEST_F(ObjectTest, StoreWithoutIdsWritesNoIdAndMakesNone)
{
    Object* object = makeObject(QStringLiteral("Camera"));
    base::Value::Dict dict = Parse(R"({"id": "00112233445566778899AABBCCDDEEFF"})");
    object->storeTo(dict, /*withId=*/false);
    EXPECT_EQ(dict.Find("id"), nullptr);
    EXPECT_EQ(*dict.FindString("name"), "Camera");
    EXPECT_FALSE(object->HasID());
    object->destroySoon();
}

TEST_F(ObjectTest, NameReadsOnlyFromStringsAndBoundNamesAreNotStored)
{
    Object* source = makeObject(QStringLiteral("Mic"));
    Object* track = makeObject(QStringLiteral("Track"));
    track->makeNameBoundTo(source, QStringLiteral(" Audio"));
    EXPECT_EQ(track->name(), QStringLiteral("Mic Audio"));
    source->setName(QStringLiteral("Camera"));
    EXPECT_EQ(track->name(), QStringLiteral("Camera Audio"));

    base::Value::Dict stored;
    track->storeTo(stored, /*withId=*/false);
    EXPECT_EQ(stored.Find("name"), nullptr);

    track->restoreFrom(nullptr, Parse(R"({"name": 5})"));
    EXPECT_EQ(track->name(), QStringLiteral("Camera Audio"));
    track->restoreFrom(nullptr, Parse(R"({"name": "Own"})"));
    EXPECT_EQ(track->name(), QStringLiteral("Own"));
    source->setName(QStringLiteral("Later"));
    EXPECT_EQ(track->name(), QStringLiteral("Own")) << "a stored name removes the binding";
    source->destroySoon();
    track->destroySoon();
}

TEST_F(ObjectTest, RenamesRequestSaves)
{
    Object* object = makeObject();
    const int before = m_services.saveRequests;
    object->setName(QStringLiteral("Renamed"));
    EXPECT_EQ(m_services.saveRequests, before + 1);
    object->destroySoon();
}

TEST_F(ObjectTest, UnknownStoredKeysAreWrittenBack)
{
    Object* object = makeObject();
    object->restoreFrom(nullptr, Parse(R"({"name": "A", "futureKey": {"nested": [1, 2]},
                                           "version": 4})"));
    base::Value::Dict stored;
    object->storeTo(stored, /*withId=*/false);
    EXPECT_EQ(stored, Parse(R"({"name": "A", "futureKey": {"nested": [1, 2]}, "version": 4})"));
    object->destroySoon();
}

TEST_F(ObjectTest, RestoreEndsAtOnceOrWhenTheObjectSaysSo)
{
    struct Case
    {
        bool async;
        bool restoringAfterRestore;
    };
    for (const Case c : { Case { false, false }, Case { true, true } }) {
        SCOPED_TRACE(c.async);
        Object* object = makeObject();
        object->setAsyncRestore(c.async);
        bool passEnded = false;
        QSignalSpy restoringChanged(object, &Object::restoringChanged);
        object->restoreFrom(
            RecordingRestoreContext::Create(
                base::BindOnce([](bool* ended, streamcore::Errors) { *ended = true; }, &passEnded)),
            Parse(R"({"name": "Restored"})"));
        EXPECT_EQ(object->restoring(), c.restoringAfterRestore);
        EXPECT_EQ(passEnded, !c.async);
        EXPECT_EQ(restoringChanged.count(), c.async ? 0 : 1);

        object->restoreComplete();
        object->restoreComplete();
        EXPECT_FALSE(object->restoring());
        EXPECT_TRUE(passEnded);
        EXPECT_EQ(restoringChanged.count(), 1);
        object->destroySoon();
    }
}

TEST_F(ObjectTest, AsynchronousRestoreThatNeverEndsTimesOutIntoItsPass)
{
    Object* object = makeObject();
    object->setAsyncRestore(true);
    std::optional<streamcore::Errors> passErrors;
    object->restoreFrom(RecordingRestoreContext::Create(base::BindOnce(
                            [](std::optional<streamcore::Errors>* out, streamcore::Errors errors) {
                                *out = std::move(errors);
                            },
                            &passErrors)),
        {});
    m_taskEnvironment.FastForwardBy(base::Seconds(9));
    EXPECT_FALSE(passErrors);
    m_taskEnvironment.FastForwardBy(base::Seconds(1));
    ASSERT_TRUE(passErrors);
    ASSERT_EQ(passErrors->size(), 1u);
    EXPECT_EQ(passErrors->front().name, "Restore Timeout");
    EXPECT_EQ(
        passErrors->front().description, "Restoring \"Orvo::Object\" took longer than expected.");
    EXPECT_EQ(passErrors->front().severity, Severity::kWarning);
    EXPECT_FALSE(object->restoring());
    object->destroySoon();
}

TEST_F(ObjectTest, QmlHandlersWriteTheirKeysAndAThrowingRestoreHandlerEndsTheRestore)
{
    QQmlEngine engine;
    Object* object = makeObject();
    QQmlEngine::setContextForObject(object, engine.rootContext());
    QObject::connect(object, &Object::saveRequested, object, [](QJSValue store) {
        store.property(QStringLiteral("set"))
            .callWithInstance(store, { QStringLiteral("text"), QStringLiteral("hello") });
    });
    base::Value::Dict stored;
    object->storeTo(stored, /*withId=*/false);
    EXPECT_EQ(*stored.FindString("text"), "hello");

    QObject::connect(object, &Object::restoreRequested, object, [&engine](QJSValue store) {
        EXPECT_EQ(store.property(QStringLiteral("getString"))
                      .callWithInstance(store, { QStringLiteral("text") })
                      .toString(),
            QStringLiteral("hello"));
        engine.throwError(QJSValue::TypeError, QStringLiteral("no such font"));
    });
    object->setAsyncRestore(true);
    std::optional<streamcore::Errors> passErrors;
    object->restoreFrom(RecordingRestoreContext::Create(base::BindOnce(
                            [](std::optional<streamcore::Errors>* out, streamcore::Errors errors) {
                                *out = std::move(errors);
                            },
                            &passErrors)),
        stored);
    EXPECT_FALSE(object->restoring());
    ASSERT_TRUE(passErrors);
    ASSERT_EQ(passErrors->size(), 1u);
    EXPECT_EQ(passErrors->front().name, "Type Error");
    EXPECT_EQ(passErrors->front().description, "TypeError: no such font");
    object->destroySoon();
}

TEST_F(ObjectTest, RepeatedErrorsAreRecordedOnceButAnnouncedEachTime)
{
    struct Case
    {
        const char* secondDescription;
        int interactions;
    };
    for (const Case c : { Case { "offline", 1 }, Case { "unplugged", 2 } }) {
        SCOPED_TRACE(c.secondDescription);
        Object* object = makeObject();
        int interactions = 0;
        SetInteractionObserverForTesting(base::BindRepeating(
            [](int* count, const QJsonObject& record) {
                if (record.value(QStringLiteral("name")).toString()
                    == QStringLiteral("objectErrored"))
                    ++*count;
            },
            &interactions));
        QSignalSpy changed(object, &Object::lastErrorChanged);
        object->logError(QStringLiteral("Camera unavailable"), QStringLiteral("offline"));
        object->logError(
            QStringLiteral("Camera unavailable"), QString::fromLatin1(c.secondDescription));
        EXPECT_EQ(interactions, c.interactions);
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(m_services.loggedErrors.size(), 2u) << "outside a restore: the error log";
        SetInteractionObserverForTesting({});
        m_services.loggedErrors.clear();
        object->destroySoon();
    }
}

TEST_F(ObjectTest, MissingResourceErrorsCountUntilClearedOrDestroyed)
{
    Object* cleared = makeObject();
    Object* destroyed = makeObject();
    QSignalSpy changed(cleared, &Object::lastErrorChanged);
    cleared->clearLastError();
    EXPECT_EQ(changed.count(), 0);

    cleared->logError(QStringLiteral("File missing"), {}, Category::kMissingResource);
    destroyed->logError(QStringLiteral("File missing"), {}, Category::kMissingResource);
    EXPECT_EQ(m_services.missingResourceCount, 2);
    cleared->clearLastError();
    EXPECT_EQ(m_services.missingResourceCount, 1);
    EXPECT_EQ(cleared->lastError().severity, Severity::kNone);
    destroyed->destroySoon();
    FlushDeferredDeletes();
    EXPECT_EQ(m_services.missingResourceCount, 0);
    cleared->destroySoon();
}

TEST_F(ObjectTest, ClearingTheChildrenListDestroysEveryChild)
{
    Object* object = makeObject();
    QList<QPointer<Object>> children;
    for (int i = 0; i < 3; ++i)
        children.append(new Object({}, object));
    QQmlListProperty<QObject> list = object->childrenQmlList();
    EXPECT_EQ(list.count(&list), 3);
    list.clear(&list);
    EXPECT_EQ(list.count(&list), 0);
    FlushDeferredDeletes();
    for (const QPointer<Object>& child : children)
        EXPECT_FALSE(child);
    object->destroySoon();
}

TEST_F(ObjectTest, MementoUndoRestoresTheStateBeforeAndRedoTheStateAfter)
{
    Object* object = makeObject(QStringLiteral("Before"));
    std::unique_ptr<UndoCommand> memento
        = Object::CreateMementoUndoCommand(object, QStringLiteral("Rename"));
    object->setName(QStringLiteral("After"));
    m_undoSystem.executeCommand(std::move(memento));
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Rename"));

    m_undoSystem.undo();
    EXPECT_EQ(object->name(), QStringLiteral("Before"));
    m_undoSystem.redo();
    EXPECT_EQ(object->name(), QStringLiteral("After"));
    EXPECT_EQ(m_services.contextsCreated, 2) << "each step restores in a pass of its own";
    object->destroySoon();
}

TEST_F(ObjectTest, MementoOfAnObjectThatIsGoneReportsACorruptedStack)
{
    Object* object = makeObject();
    MementoUndoCommand memento(*object, QStringLiteral("Crop"));
    EXPECT_TRUE(memento.execute());
    object->destroySoon();
    EXPECT_FALSE(memento.execute());
    memento.revert();
    EXPECT_TRUE(memento.isCorrupted());
}

using ObjectDeathTest = ObjectTest;

TEST_F(ObjectDeathTest, DeferredDeleteWithoutDestroySoonStopsTheProcess)
{
    EXPECT_DEATH(
        {
            Object* object = makeObject();
            object->deleteLater();
            FlushDeferredDeletes();
        },
        "destroySoon\\(\\) was not called before deferred delete");
}

TEST_F(ObjectDeathTest, AskingTheIdAfterDestroySoonStopsTheProcess)
{
    EXPECT_DEATH(
        {
            Object* object = makeObject(QStringLiteral("Gone"));
            object->destroySoon();
            object->id();
        },
        "Attempting to rebind an ID on a destroyed object Gone");
}

TEST_F(ObjectDeathTest, SavingAPropertyThatDoesNotExistStopsTheProcess)
{
    Object* object = makeObject();
    object->attachSaveProps({ QStringLiteral("asyncRestore") });
    const int before = m_services.saveRequests;
    object->setAsyncRestore(true);
    EXPECT_EQ(m_services.saveRequests, before + 1);
    EXPECT_DEATH(object->attachSaveProps({ QStringLiteral("noSuchProperty") }),
        "Invalid propsToSave prop: noSuchProperty");
    object->destroySoon();
}

} // namespace
} // namespace Orvo
