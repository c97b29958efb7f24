// Copyright Orvo Studio authors.
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtQml/QJSValue>
#include <QtTest/QSignalSpy>

#include "ClipboardDocument.h"
#include "Core/UndoSystem.h"
#include "Model/Effect.h"
#include "Model/EffectsModel.h"
#include "Model/GroupSceneObject.h"
#include "Model/ItemSelectionModel.h"
#include "SessionLayerTestSupport.h"
#include "base/json/json_reader.h"
#include "base/json/values_util.h"
#include "base/json/json_writer.h"
#include "base/test/scoped_command_line.h"
#include "base/test/scoped_log_capture.h"

namespace Orvo {
namespace {

// A document of one small rectangle layer.
constexpr char kOneRectangleDocument[]
    = R"({"app":"orvo","action":"paste-selection","data":[{"width":10,"height":10,)"
      R"("meta":{"pluginName":"OrvoStudio","sceneObjectSourceName":"OrvoStudio/Rectangle",)"
      R"("pluginPath":"qrc:///Orvo/SceneEditor/Plugins/OrvoStudio/plugin_OrvoStudio.qml"}}]})";

class SessionClipboardTest : public test::SessionLayerTest
{
protected:
    void Select(Scene* scene, const QList<Item*>& items)
    {
        scene->selectionModel()->clear();
        for (Item* item : items) {
            scene->selectionModel()->select(scene->layers()->indexOf(item),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // A group of two layers at (100, 100), the second with an effect and a
    // key no kind knows.
    GroupSceneObject* AddGroupOfTwo(Scene* scene)
    {
        auto* group = qobject_cast<GroupSceneObject*>(AddLayer(scene, QStringLiteral("Group")));
        AddLayer(group, QStringLiteral("Rectangle"), { 100, 100, 300, 200 });
        SceneObject* text = AddLayer(group, QStringLiteral("Text"), { 500, 400, 200, 80 });
        text->effects()->addEffectById(QJSValue(1));
        Settle();
        return group;
    }
    std::optional<base::Value::Dict> ClipboardDocumentNow()
    {
        return ClipboardDocument::Read(QGuiApplication::clipboard()->mimeData());
    }
    void PutOnClipboard(const QByteArray& json)
    {
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("application/json"), json);
        QGuiApplication::clipboard()->setMimeData(mime);
    }
    static QByteArray Json(const base::Value::Dict& dict)
    {
        return QByteArray::fromStdString(*base::WriteJson(dict));
    }
};

TEST_F(SessionClipboardTest, AGroupPastedIntoAnotherSceneKeepsEverythingButItsIdentifiers)
{
    Scene* first = AddScene();
    Scene* second = AddScene();
    GroupSceneObject* group = AddGroupOfTwo(first);
    Select(first, { group });
    session().copy(first);

    std::optional<base::Value::Dict> document = ClipboardDocumentNow();
    ASSERT_TRUE(document);
    EXPECT_TRUE(ClipboardDocument::HasAction(*document, "paste-selection"));
    EXPECT_EQ(document->FindIntByDottedPath("data.sceneWidth"), 1920);
    const base::Value::List* copied = document->FindListByDottedPath("data.sceneObjects");
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->size(), 1u);
    EXPECT_FALSE(copied->front().GetDict().contains("id"));

    session().paste(second);
    Settle();
    ASSERT_EQ(second->layers()->rootChildren().size(), 1u);
    Item* pasted = second->layers()->rootChildren().front().get();
    EXPECT_EQ(StoredWithoutIds(*pasted), StoredWithoutIds(*group));
    EXPECT_NE(pasted->id(), group->id());
    const QList<Item*> originals = first->layers()->allChildren(group);
    const QList<Item*> copies = second->layers()->allChildren(pasted);
    ASSERT_EQ(copies.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(copies[i]->id(), originals[i]->id());
    EXPECT_EQ(copies[1]->effects()->count(), 1);
    // Everything pasted is selected.
    EXPECT_EQ(second->selectionModel()->selectedRows().size(), 3);
}

TEST_F(SessionClipboardTest, UndoTakesThePasteAwayAndRedoBringsBackTheSameLayers)
{
    Scene* scene = AddScene();
    SceneObject* layer = AddLayer(scene, QStringLiteral("Rectangle"));
    Select(scene, { layer });
    session().copy(scene);
    session().paste(scene);
    ASSERT_EQ(scene->layers()->rootChildren().size(), 2u);
    const base::UnguessableToken pastedId = scene->layers()->rootChildren().front()->id();
    EXPECT_NE(pastedId, layer->id());

    session().undoSystem()->undo();
    Settle();
    EXPECT_EQ(scene->layers()->rootChildren().size(), 1u);
    EXPECT_TRUE(scene->selectionModel()->selectedRows().isEmpty());
    session().undoSystem()->redo();
    ASSERT_EQ(scene->layers()->rootChildren().size(), 2u);
    EXPECT_EQ(scene->layers()->rootChildren().front()->id(), pastedId);
}

TEST_F(SessionClipboardTest, AnEmptySelectionCopiesAnEmptyListThatPastesNothing)
{
    Scene* scene = AddScene();
    AddLayer(scene, QStringLiteral("Rectangle"));
    session().copy(scene);
    std::optional<base::Value::Dict> document = ClipboardDocumentNow();
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->FindListByDottedPath("data.sceneObjects")->empty());
    session().paste(scene);
    EXPECT_EQ(scene->layers()->rootChildren().size(), 1u);
    EXPECT_FALSE(session().undoSystem()->canUndo());
}

TEST_F(SessionClipboardTest, LayersThatDoNotFitAreCentredUnlessTheSceneSizeMatches)
{
    // A layer half outside the canvas: kept where it is for a scene of the
    // copied size, centred (with its children) for any other size or for a
    // plain layer list.
    struct Case
    {
        const char* what;
        const char* data;
        QPointF position;
    };
    const char* layer = R"({"x": 1800, "y": 10, "width": 200, "height": 100,
        "meta": {"pluginName": "OrvoStudio", "sceneObjectSourceName": "OrvoStudio/Rectangle",
                 "pluginPath": "qrc:///Orvo/SceneEditor/Plugins/OrvoStudio/plugin_OrvoStudio.qml"}})";
    const Case cases[] = {
        { "same size", R"({"sceneWidth": 1920, "sceneHeight": 1080, "sceneObjects": [%1]})",
            { 1800, 10 } },
        { "another size", R"({"sceneWidth": 1280, "sceneHeight": 720, "sceneObjects": [%1]})",
            { 860, 490 } },
        { "a plain list", "[%1]", { 860, 490 } },
    };
    for (const Case& testCase : cases) {
        Scene* scene = AddScene();
        const QString data = QString::fromLatin1(testCase.data).arg(QLatin1String(layer));
        PutOnClipboard(QStringLiteral(R"({"app": "orvo", "action": "paste-selection", "data": %1})")
                .arg(data).toUtf8());
        session().paste(scene);
        ASSERT_EQ(scene->layers()->rootChildren().size(), 1u) << testCase.what;
        const Item* pasted = scene->layers()->rootChildren().front().get();
        EXPECT_EQ(pasted->position(), testCase.position) << testCase.what;
    }
}

TEST_F(SessionClipboardTest, DocumentsThatAreNotOursOrMalformedPasteNothing)
{
    const char* cases[] = {
        R"({"app": "Orvo", "action": "paste-selection", "data": []})",
        R"({"app": "orvo", "action": "paste-everything", "data": []})",
        R"({"app": "orvo", "action": "paste-selection"})",
        R"({"app": "orvo", "action": "paste-selection", "data": 7})",
        R"({"app": "orvo", "action": "paste-selection", "data": {"sceneObjects": {}}})",
        R"({"app": "orvo", "action": "paste-selection", "data": [{"childItems": [3]}]})",
        R"({"app": "orvo", "action": "paste-selection", "data": [{"meta": {}}]})",
        R"({"app": "orvo", "action": "paste-selection", "data": [{"meta": {"pluginName": "OrvoStudio",
            "pluginPath": "", "sceneObjectSourceName": "OrvoStudio/Rectangle"}}]})",
        R"(["orvo"])",
        "not json at all",
    };
    Scene* scene = AddScene();
    for (const char* json : cases) {
        PutOnClipboard(json);
        session().paste(scene);
        EXPECT_TRUE(scene->layers()->rootChildren().empty()) << json;
    }
}

TEST_F(SessionClipboardTest, APasteNeverTakesOverAnIdentifierInUseNorAFileNotChosenHere)
{
    Scene* scene = AddScene();
    SceneObject* existing = AddLayer(scene, QStringLiteral("Rectangle"));
    base::Value::Dict foreign = StoredWithoutIds(*existing);
    foreign.Set("id", base::UnguessableTokenToValue(existing->id()));
    base::Value::Dict text = foreign.Clone();
    text.Remove("id");
    text.SetByDottedPath("meta.sceneObjectSourceName", "OrvoStudio/Text");
    text.Set("filePath", "/etc/passwd");
    text.Set("isTextFromFile", true);
    base::Value::List layers;
    layers.Append(std::move(foreign));
    layers.Append(std::move(text));
    base::Value::Dict document;
    document.Set("app", "orvo");
    document.Set("action", "paste-selection");
    document.Set("data", std::move(layers));
    PutOnClipboard(Json(document));

    session().paste(scene);
    ASSERT_EQ(scene->layers()->rootChildren().size(), 3u);
    EXPECT_NE(scene->layers()->rootChildren()[0]->id(), existing->id());
    base::Value::Dict pastedText;
    scene->layers()->rootChildren()[1]->storeTo(pastedText, false);
    EXPECT_NE(pastedText.FindString("filePath") ? *pastedText.FindString("filePath") : "",
        "/etc/passwd");
}

TEST_F(SessionClipboardTest, TheGroupDepthLimitRefusesPastesThatNestTooDeep)
{
    // A group in a group holding a layer has paste depth 3.
    struct Case
    {
        const char* what;
        int parentNesting; // groups the selected target group lies in; -1: the scene
        bool pasted;
    };
    const Case cases[] = {
        { "into the scene", -1, true },
        { "into a top-level group", 0, true },
        { "into a group in a group", 1, false },
    };
    for (const Case& testCase : cases) {
        Scene* source = AddScene();
        Item* outer = AddLayer(source, QStringLiteral("Group"));
        Item* inner = AddLayer(outer, QStringLiteral("Group"));
        AddLayer(inner, QStringLiteral("Rectangle"));
        Select(source, { outer });
        session().copy(source);

        Scene* target = AddScene();
        Item* parent = target;
        for (int i = 0; i <= testCase.parentNesting; ++i)
            parent = AddLayer(parent, QStringLiteral("Group"));
        AddLayer(parent, QStringLiteral("Rectangle"));
        if (parent != target)
            Select(target, { parent });
        base::test::ScopedLogCapture log;
        session().paste(target);
        const int children = static_cast<int>(target->layers()->directChildren(parent).size());
        EXPECT_EQ(children, testCase.pasted ? 2 : 1) << testCase.what;
        EXPECT_EQ(log.Contains("exceed the maximum group depth of 3"), !testCase.pasted)
            << testCase.what;
    }
}

TEST_F(SessionClipboardTest, CopiedEffectsArePastedOntoEverySelectedLayer)
{
    Scene* scene = AddScene();
    SceneObject* withEffect = AddLayer(scene, QStringLiteral("Rectangle"));
    Effect* effect = withEffect->effects()->addEffectById(QJSValue(1));
    ASSERT_TRUE(effect);
    QSignalSpy effectsFlag(&session(), &Session::clipboardContainsEffectsChanged);
    session().copyEffects({ effect });
    EXPECT_TRUE(Session::clipboardContainsEffectsCheck());

    QList<Item*> targets;
    for (int i = 0; i < 3; ++i)
        targets.append(AddLayer(scene, QStringLiteral("Rectangle")));
    Select(scene, targets);
    session().paste(scene);
    for (Item* target : targets)
        EXPECT_EQ(target->effects()->count(), 1);
    EXPECT_NE(targets[0]->effects()->get(0)->id(), effect->id());
    // Each layer got its own undo step.
    session().undoSystem()->undo();
    Settle();
    EXPECT_EQ(targets[0]->effects()->count() + targets[1]->effects()->count()
            + targets[2]->effects()->count(),
        2);
    session().undoSystem()->undo();
    session().undoSystem()->undo();
    Settle();
    for (Item* target : targets)
        EXPECT_EQ(target->effects()->count(), 0);
}

TEST_F(SessionClipboardTest, APastedWebAddressBecomesASelectedWebLayer)
{
    struct Case
    {
        const char* text;
        const char* kind; // null: no layer
    };
    const Case cases[] = {
        { "  https://example.com/overlay  ", "Browser" },
        { "http://example.com", "Browser" },
        { "https://elements.orvo.studio/x", "Vorrel Element" },
        { "https://elements.orvo.studio:8443/x", "Browser" },
        { "ftp://example.com/file", nullptr },
        { "https://", nullptr },
        { "file:///etc/passwd", nullptr },
    };
    for (const Case& testCase : cases) {
        Scene* scene = AddScene();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(testCase.text));
        session().paste(scene);
        const QVariantMap resolved = session().resolveWebLayerUrl(QString::fromLatin1(testCase.text));
        EXPECT_EQ(resolved.value(QStringLiteral("handled")).toBool(), testCase.kind != nullptr)
            << testCase.text;
        if (!testCase.kind) {
            EXPECT_TRUE(scene->layers()->rootChildren().empty()) << testCase.text;
            continue;
        }
        EXPECT_EQ(resolved.value(QStringLiteral("sceneObjectSourceName")).toString(),
            QLatin1String(testCase.kind));
        // Kinds whose subsystem is not built answer no layer; the paste
        // then goes on and finds no document.
        if (scene->layers()->rootChildren().empty())
            continue;
        auto* layer = qobject_cast<SceneObject*>(scene->layers()->rootChildren().front().get());
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->sceneObjectSource()->name(), QLatin1String(testCase.kind));
        EXPECT_EQ(scene->selectionModel()->selectedRows().size(), 1);
    }
}

TEST_F(SessionClipboardTest, AnActionLinkPastesItsDocumentIntoTheFocusedScene)
{
    Scene* scene = AddScene();
    session().setCurrentScene(scene);
    const QByteArray document = kOneRectangleDocument;
    const char* links[] = { "orvo://action?mime-type=application%2Fjson&data=%1",
        "QELM://action?mime-type=application%2Fjson&data=%1",
        "ORVO://ACTION?mime-type=application%2Fjson&data=%1",
        "https://link.orvo.studio/action/?mime-type=application%2Fjson&data=%1",
        "orvo://other?mime-type=application%2Fjson&data=%1" };
    size_t expected = 0;
    for (const char* link : links) {
        const QString text = QString::fromLatin1(link).arg(
            QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(document))));
        session().handleOrvoUrlOpenRequested(QUrl(text));
        if (!QByteArray(link).startsWith("orvo://other"))
            ++expected;
        EXPECT_EQ(scene->layers()->rootChildren().size(), expected) << link;
    }
}

TEST_F(SessionClipboardTest, APastedLinkIsFollowedButNotALinkInsideIt)
{
    Scene* scene = AddScene();
    session().setCurrentScene(scene);
    const QByteArray document = kOneRectangleDocument;
    const auto Link = [](const QString& mimeType, const QByteArray& data) {
        return QStringLiteral("orvo://action?mime-type=%1&data=%2")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(mimeType)),
                QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(data))));
    };
    const QString direct = Link(QStringLiteral("application/json"), document);
    QGuiApplication::clipboard()->setText(direct);
    session().paste(scene);
    EXPECT_EQ(scene->layers()->rootChildren().size(), 1u);

    // Text that is a link whose payload is another link.
    QGuiApplication::clipboard()->setText(Link(QStringLiteral("text/plain"), direct.toUtf8()));
    base::test::ScopedLogCapture log;
    session().paste(scene);
    EXPECT_EQ(scene->layers()->rootChildren().size(), 1u);
    EXPECT_TRUE(log.Contains("A link inside a linked paste is not followed"));
}

TEST_F(SessionClipboardTest, ExternalOutputRequestsAreCheckedBeforeAnythingIsApplied)
{
    struct Case
    {
        const char* request;
        const char* warning;
    };
    const std::string longId(257, 'x');
    const std::string longIdRequest = R"({"externalId": ")" + longId + R"(", "platform": "X"})";
    const Case cases[] = {
        { R"({"platform": "CUSTOM"})", "without a string externalId." },
        { longIdRequest.c_str(), "with an invalid externalId." },
        { R"({"externalId": "a"})", "without a string platform." },
        { R"({"externalId": "a", "platform": "  "})", "with an empty platform." },
        { R"({"externalId": "a", "platform": "custom", "name": 3})", "with a non-string output field." },
        { R"({"externalId": "a", "platform": "custom", "uri": "http://h/app"})",
            "with an invalid stream URI." },
        { R"({"externalId": "a", "platform": "custom", "autoStart": "yes"})",
            "with a non-boolean output field." },
    };
    for (const Case& testCase : cases) {
        base::test::ScopedLogCapture log;
        const std::string document
            = std::string(R"({"app": "orvo", "action": "add-output", "data": )") + testCase.request + "}";
        auto mime = std::make_unique<QMimeData>();
        mime->setData(QStringLiteral("application/json"), QByteArray::fromStdString(document));
        // Handled even without a scene.
        session().pasteImpl(nullptr, mime.get());
        EXPECT_TRUE(log.Contains(testCase.warning)) << testCase.request;
        EXPECT_FALSE(log.Contains("Scene is null")) << testCase.request;
    }
}

TEST_F(SessionClipboardTest, PasteWithoutASceneOnlyWarns)
{
    base::test::ScopedLogCapture log;
    session().paste(nullptr);
    session().copy(nullptr);
    EXPECT_EQ(log.CountContaining("Scene is null"), 2u);
    session().pasteImpl(AddScene(), nullptr);
    EXPECT_TRUE(log.Contains("mimeData is null"));
}

} // namespace
} // namespace Orvo
