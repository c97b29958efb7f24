// Copyright Orvo Studio authors.
#include "Model/SceneObject.h"

#include <cmath>

#include "Model/Scene.h"
#include "Model/SceneObjectSource.h"
#include "PluginTestSupport.h"
#include "base/json/json_reader.h"
#include "base/test/scoped_log_capture.h"

namespace Orvo {
namespace {

class SceneObjectTest : public test::PluginTest
{
protected:
    static base::Value::Dict Parse(const char* json)
    {
        std::optional<base::Value::Dict> dict = base::JSONReader::ReadDict(json);
        EXPECT_TRUE(dict) << json;
        return dict ? std::move(*dict) : base::Value::Dict();
    }
};

TEST_F(SceneObjectTest, CreateFromDictReportsEveryProblemAsAnErrorRecord)
{
    struct Case
    {
        const char* json;
        bool generateId;
        const char* name;
        const char* description; // the start of it
        streamcore::Error::Category category;
    };
    using Category = streamcore::Error::Category;
    const Case cases[] = {
        { R"({"meta": {}})", false, "Bad Session", "SceneObject ID is missing.",
            Category::kInvalidConfiguration },
        { R"({"id": "00112233445566778899AABBCCDDEEFF"})", false, "Bad Session",
            "SceneObject meta information is missing.", Category::kInvalidConfiguration },
        { R"({"meta": []})", true, "Bad Session", "SceneObject meta information is missing.",
            Category::kInvalidConfiguration },
        { R"({"meta": {"pluginName": 3, "sceneObjectSourceName": "OrvoStudio/Text"}})", true,
            "Bad Session",
            "Field pluginName is not the expected type. (Expected string, got integer).",
            Category::kInvalidConfiguration },
        { R"({"meta": {"pluginName": "OrvoStudio", "pluginPath": "x"}})", true, "Bad Session",
            "Layer meta information missing required field (sceneObjectSourceName).",
            Category::kInvalidConfiguration },
        { R"({"meta": {"pluginName": "Elsewhere", "pluginPath": "qrc:///x.qml",
              "sceneObjectSourceName": "Elsewhere/Text"}})",
            true, "Plugin Missing",
            "It was not possible to find a valid plugin source with the specified meta info: ",
            Category::kMissingResource },
        { R"({"meta": {"pluginName": "OrvoStudio", "pluginPath": "qrc:///x.qml",
              "sceneObjectSourceName": "OrvoStudio/text"}})",
            true, "Plugin Missing",
            "It was not possible to find a valid plugin source with the specified meta info: ",
            Category::kMissingResource },
    };
    for (const Case& c : cases) {
        base::expected<SceneObject*, streamcore::Error> result = SceneObject::CreateFromDict(
            test::RecordingRestoreContext::Create(), Parse(c.json), c.generateId);
        ASSERT_FALSE(result.has_value()) << c.json;
        const streamcore::Error& error = result.error();
        EXPECT_EQ(error.name, c.name) << c.json;
        ASSERT_TRUE(error.description.has_value());
        EXPECT_EQ(error.description->rfind(c.description, 0), 0u) << *error.description;
        EXPECT_EQ(error.category, c.category) << c.json;
        EXPECT_EQ(error.severity, streamcore::Error::Severity::kError);
        if (std::string(c.name) == "Plugin Missing") {
            EXPECT_EQ(error.description->back(), '.');
            EXPECT_NE(error.description->find("\"sceneObjectSourceName\""), std::string::npos);
            EXPECT_TRUE(error.object_id.has_value());
        }
    }
}

TEST_F(SceneObjectTest, StoredLayersAreMadeAgainByTheirKind)
{
    scoped_object_ptr<SceneObject> rectangle = CreateLayer(QStringLiteral("Rectangle"));
    ASSERT_TRUE(rectangle);
    EXPECT_EQ(rectangle->name(), "Rectangle");
    rectangle->setProperty("borderWidth", 4);
    rectangle->setX(12);
    base::Value::Dict stored;
    rectangle->storeTo(stored, /*withId=*/true);
    const base::Value::Dict* meta = stored.FindDict("meta");
    ASSERT_TRUE(meta);
    EXPECT_EQ(*meta->FindString("pluginName"), "OrvoStudio");
    EXPECT_EQ(*meta->FindString("pluginPath"),
        "qrc:///Orvo/SceneEditor/Plugins/OrvoStudio/plugin_OrvoStudio.qml");
    EXPECT_EQ(*meta->FindString("sceneObjectSourceName"), "OrvoStudio/Rectangle");

    const base::UnguessableToken id = rectangle->id();
    rectangle.reset();
    FlushDeferredDeletes();
    base::expected<SceneObject*, streamcore::Error> made
        = SceneObject::CreateFromDict(test::RecordingRestoreContext::Create(), stored, false);
    ASSERT_TRUE(made.has_value());
    scoped_object_ptr<SceneObject> again(*made);
    EXPECT_EQ(again->id(), id);
    EXPECT_EQ(again->sceneObjectSource(), Kind(QStringLiteral("Rectangle")));
    EXPECT_EQ(again->property("borderWidth").toDouble(), 4);
    EXPECT_EQ(again->x(), 12);
}

TEST_F(SceneObjectTest, TheFormerNameOfTheElementKindFindsItAndUnknownKeysAreKept)
{
    base::Value::Dict stored = Parse(R"({"meta": {"pluginName": "OrvoStudio",
        "pluginPath": "qrc:///old.qml", "sceneObjectSourceName": "OrvoStudio/Qelm Overlay"},
        "url": "https://example.com/element", "fromANewerBuild": {"a": 1}})");
    base::expected<SceneObject*, streamcore::Error> made
        = SceneObject::CreateFromDict(test::RecordingRestoreContext::Create(), stored, true);
    ASSERT_TRUE(made.has_value());
    scoped_object_ptr<SceneObject> layer(*made);
    EXPECT_EQ(layer->sceneObjectSource()->fullName(), "OrvoStudio/Vorrel Element");
    // Stored layers without the key have loaded their content before.
    EXPECT_FALSE(layer->beginFirstSourceLoad());
    base::Value::Dict again;
    layer->storeTo(again, true);
    EXPECT_EQ(*again.FindString("url"), "https://example.com/element");
    EXPECT_TRUE(again.FindDict("fromANewerBuild"));
}

TEST_F(SceneObjectTest, FirstSourceLoadSizesOnlyNewLayersThatKeepNoBounds)
{
    scoped_object_ptr<SceneObject> fresh = CreateLayer(QStringLiteral("Rectangle"));
    EXPECT_TRUE(fresh->beginFirstSourceLoad());
    EXPECT_FALSE(fresh->beginFirstSourceLoad());
    scoped_object_ptr<SceneObject> imported = CreateLayer(QStringLiteral("Rectangle"));
    imported->setWasImported(true);
    EXPECT_FALSE(imported->beginFirstSourceLoad());
    EXPECT_TRUE(imported->hasLoadedSourcePreviously());
}

TEST_F(SceneObjectTest, CanvasFittingInASceneAndTheZeroSideGuard)
{
    Scene scene;
    scene.setSize(QSizeF(1920, 1080));
    auto add = [&](double w, double h) {
        scoped_object_ptr<SceneObject> layer = CreateLayer(QStringLiteral("Rectangle"));
        layer->setSize(QSizeF(w, h));
        SceneObject* raw = layer.get();
        scene.layers()->AppendItem(std::move(layer));
        return raw;
    };
    SceneObject* half = add(960, 1080);
    half->fitToCanvas();
    EXPECT_EQ(half->x(), 480);
    EXPECT_EQ(half->y(), 0);
    EXPECT_EQ(half->width(), 960);

    SceneObject* small = add(100, 50);
    small->setX(7);
    small->stretchToCanvas();
    EXPECT_EQ(small->size(), QSizeF(1920, 1080));
    EXPECT_EQ(small->x(), 0);
    EXPECT_EQ(m_undoSystem.nextUndoText(), "Stretch to canvas");

    SceneObject* flat = add(100, 0);
    m_undoSystem.clear();
    flat->stretchToCanvas();
    EXPECT_TRUE(std::isfinite(flat->width()) && std::isfinite(flat->height()));
    EXPECT_TRUE(std::isfinite(flat->offsetX()) && std::isfinite(flat->offsetY()));
    EXPECT_EQ(flat->width(), 100);
    EXPECT_FALSE(m_undoSystem.canUndo());
}

TEST_F(SceneObjectTest, NamesAreResetAmongTheLayersSiblings)
{
    Scene scene;
    auto add = [&](const char* kind, const char* name) {
        scoped_object_ptr<SceneObject> layer = CreateLayer(QString::fromLatin1(kind));
        layer->setName(QString::fromLatin1(name));
        SceneObject* raw = layer.get();
        scene.layers()->AppendItem(std::move(layer));
        return raw;
    };
    SceneObject* text = add("Text", "Text");
    add("Text", "Text 2");
    SceneObject* image = add("Image", "logo");
    text->resetName();
    EXPECT_EQ(text->name(), "Text 3");
    image->resetName();
    EXPECT_EQ(image->name(), "Image");
    EXPECT_EQ(text->getNamingContext(), QList<QString>({ "Text 3", "Text 2", "Image" }));

    scoped_object_ptr<SceneObject> outside = CreateLayer(QStringLiteral("Text"));
    base::test::ScopedLogCapture log;
    EXPECT_TRUE(outside->getNamingContext().isEmpty());
    EXPECT_TRUE(
        log.Contains("SceneObject is not part of a Scene. Returning empty naming context."));
}

} // namespace
} // namespace Orvo
