// Copyright Orvo Studio authors.
#include "Model/EffectsModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/ObjectID.h"
#include "Model/Effect.h"
#include "Model/ModelTestSupport.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/json/json_reader.h"
#include "base/strings/string_util.h"
#include "oqk/qt/test/qt_message_recorder.h"

namespace Orvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

base::Value::List ParseList(std::string_view json)
{
    std::optional<base::Value> value = base::JSONReader::Read(json);
    CHECK(value && value->is_list()) << json;
    return std::move(value->GetList());
}

class EffectsModelTest : public test::ModelTest
{
protected:
    // The order of the model's own announcements, by name.
    void record(const char* name) { m_events.push_back(name); }
    void watch()
    {
        connect(&EffectsModel::countChanged, "count");
        connect(&EffectsModel::modelDirtied, "dirtied");
        connect(&EffectsModel::hasErrorsChanged, "errors");
        QObject::connect(&m_model, &EffectsModel::effectInsertedAt, &m_model,
            [this](int row) { m_events.push_back("inserted " + std::to_string(row)); });
        QObject::connect(&m_model, &EffectsModel::effectRemovedAt, &m_model,
            [this](int row) { m_events.push_back("removed " + std::to_string(row)); });
    }
    template <typename Signal> void connect(Signal signal, const char* name)
    {
        QObject::connect(&m_model, signal, &m_model, [this, name] { record(name); });
    }
    std::vector<std::string> takeEvents() { return std::exchange(m_events, {}); }

    QStringList typeNames() const
    {
        QStringList names;
        for (int i = 0; i < m_model.count(); ++i)
            names.append(m_model.get(i)->typeName());
        return names;
    }

    oqk::test::QtMessageRecorder m_messages;
    EffectsModel m_model;
    QAbstractItemModelTester m_tester { &m_model,
        QAbstractItemModelTester::FailureReportingMode::Warning };
    std::vector<std::string> m_events;
};

TEST_F(EffectsModelTest, StoredEffectsComeBackUnchangedWithVersionTwo)
{
    const base::Value::List stored = ParseList(R"([
        {"type": "DropShadow", "enabled": true, "angle": 135.0, "color": "#000000",
         "opacity": 61.0, "size": 40.0, "distance": 6.953204154968262, "version": 2},
        {"type": "ShiftChannels", "enabled": false, "fromRed": 257, "laterParam": {"a": [1]}}
    ])");
    m_model.restoreFrom(stored);
    EXPECT_THAT(typeNames(), ElementsAre("DropShadow", "ShiftChannels"));
    EXPECT_FALSE(m_model.get(1)->enabled());

    base::Value::List written;
    m_model.storeTo(written, /*includeId=*/false);
    base::Value::List expected = stored.Clone();
    expected[1].GetDict().Set("version", 2);
    EXPECT_EQ(written, expected);
    EXPECT_THAT(m_messages.TextsOf("qt.modeltest"), IsEmpty());
}

TEST_F(EffectsModelTest, EntriesThatNameNoEffectAreSkipped)
{
    m_model.restoreFrom(ParseList(R"([{"type": "Fade"}, {"type": "CompositeFade"}, 7,
                                      {"enabled": true}, {"type": 7}, {"type": "HSV"}])"));
    EXPECT_THAT(typeNames(), ElementsAre("Fade", "HSV"));
    EXPECT_EQ(m_model.get(1)->displayName(), QStringLiteral("Hue/Saturation"));
    m_model.insertFrom(ParseList(R"([{"type": "Nope"}, {"type": "LUT"}])"), 1);
    EXPECT_THAT(typeNames(), ElementsAre("Fade", "LUT", "HSV"));
}

TEST_F(EffectsModelTest, StoredIdentifiersAreTrustedOnlyFromVersionTwoOn)
{
    const std::string id = "00112233445566778899AABBCCDDEEFF";
    struct Case
    {
        std::string version;
        bool keepsId;
    };
    const Case cases[] = { { "2", true }, { "3", true }, { "0", true }, { "1", false },
        { "2.0", false }, { "\"2\"", false }, { "null", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        m_model.restoreFrom(ParseList(R"([{"type": "Fill", "id": ")" + base::ToLowerASCII(id)
            + R"(", "version": )" + c.version + "}]"));
        ASSERT_EQ(m_model.count(), 1);
        EXPECT_EQ(m_model.get(0)->idString().toStdString() == id, c.keepsId);
        // The next restore must be free to register the same identifier.
        m_model.clear();
    }
}

TEST_F(EffectsModelTest, IdentifiersAreStoredOnlyWhenAsked)
{
    m_model.addEffectById(QJSValue(12));
    base::Value::List without;
    m_model.storeTo(without, /*includeId=*/false);
    EXPECT_EQ(without[0].GetDict().Find("id"), nullptr);
    base::Value::List with;
    m_model.storeTo(with, /*includeId=*/true);
    EXPECT_EQ(*with[0].GetDict().FindString("id"), m_model.get(0)->idString().toStdString());
}

TEST_F(EffectsModelTest, ChangesAreAnnouncedInTheirOrder)
{
    watch();
    m_model.addEffectById(QJSValue());
    EXPECT_THAT(takeEvents(), ElementsAre("count", "dirtied", "inserted 0"));
    EXPECT_EQ(m_model.get(0)->type(), state::EffectType::DropShadow);

    m_model.addEffectById(QJSValue(29));
    m_model.addEffectById(QJSValue(5));
    takeEvents();
    m_model.move(0, 2);
    EXPECT_THAT(takeEvents(), ElementsAre("dirtied"));
    EXPECT_THAT(typeNames(), ElementsAre("LUT", "Fade", "DropShadow"));

    QSignalSpy dirty(&m_model, &EffectsModel::effectAtIndexBecameDirty);
    m_model.get(1)->setEnabled(false);
    ASSERT_EQ(dirty.count(), 1);
    EXPECT_EQ(dirty.at(0).at(0).toInt(), 1);

    m_model.remove(1);
    EXPECT_THAT(takeEvents(), ElementsAre("removed 1", "count", "dirtied"));
    m_model.restoreFrom(ParseList(R"([{"type": "Tint"}])"));
    EXPECT_THAT(takeEvents(),
        ElementsAre(
            "removed 0", "removed 1", "count", "dirtied", "count", "dirtied", "inserted 0"));
    EXPECT_THAT(m_messages.TextsOf("qt.modeltest"), IsEmpty());
}

TEST_F(EffectsModelTest, BadRowsAreRefusedWithAWarning)
{
    for (int i = 0; i < 3; ++i)
        m_model.addEffectById(QJSValue(i));
    m_messages.Clear();
    m_model.move(0, 3);
    m_model.move(3, 0);
    m_model.remove(-1);
    m_model.move(2, 2);
    EXPECT_EQ(m_model.addEffectById(QJSValue(30)), nullptr);
    EXPECT_THAT(typeNames(), ElementsAre("DropShadow", "DirectionalBlur", "GaussianBlur"));
    EXPECT_THAT(m_messages.TextsOf("default"),
        ElementsAre("Invalid to index to move:  3", "Invalid from index to move:  3",
            "Invalid index to remove:  -1", "No effect kind numbered 30"));
    EXPECT_EQ(m_model.get(3), nullptr);
}

TEST_F(EffectsModelTest, DeletingASelectionRemovesTheHighestRowFirst)
{
    for (int i = 0; i < 5; ++i)
        m_model.addEffectById(QJSValue(i));
    watch();
    m_model.DeleteSelection({});
    EXPECT_THAT(takeEvents(), IsEmpty());
    m_model.DeleteSelection({ m_model.index(1), m_model.index(3) });
    EXPECT_THAT(takeEvents(),
        ElementsAre("removed 3", "count", "dirtied", "removed 1", "count", "dirtied"));
    EXPECT_THAT(typeNames(), ElementsAre("DropShadow", "GaussianBlur", "ChromaKey"));
    EXPECT_THAT(m_messages.TextsOf("qt.modeltest"), IsEmpty());
}

TEST_F(EffectsModelTest, ErrorsOfSeverityErrorOrWorseSetTheFlag)
{
    Effect* effect = m_model.addEffectById(QJSValue(3));
    QSignalSpy flag(&m_model, &EffectsModel::hasErrorsChanged);
    streamcore::Error error;
    error.severity = streamcore::Error::Severity::kWarning;
    effect->logError(error);
    EXPECT_FALSE(m_model.hasErrors());
    error.severity = streamcore::Error::Severity::kError;
    effect->logError(error);
    EXPECT_TRUE(m_model.hasErrors());
    effect->clearLastError();
    EXPECT_FALSE(m_model.hasErrors());
    EXPECT_EQ(flag.count(), 2);
}

TEST_F(EffectsModelTest, RemovedEffectsLoseTheirIdentifierAtOnce)
{
    const base::UnguessableToken id = m_model.addEffectById(QJSValue(0))->id();
    QPointer<Effect> effect = m_model.get(0);
    m_model.clear();
    EXPECT_EQ(internal::LookupObjectIDImpl(id), nullptr);
    FlushDeferredDeletes();
    EXPECT_FALSE(effect);
}

TEST_F(EffectsModelTest, ExportWritesOnlyTheEffectsWithoutIdentifiers)
{
    base::ScopedTempDir dir;
    ASSERT_TRUE(dir.CreateUniqueTempDir());
    const base::FilePath path = dir.GetPath().Append("effects.json");
    m_model.storeTo(QStringLiteral("Layer"), QString::fromStdString(path.value()));
    std::string text;
    ASSERT_TRUE(base::ReadFileToString(path, &text));
    EXPECT_EQ(text, R"({"effects":[]})");

    m_model.addEffectById(QJSValue(16));
    m_model.storeTo(QStringLiteral("Layer"), QString::fromStdString(path.value()));
    ASSERT_TRUE(base::ReadFileToString(path, &text));
    EXPECT_EQ(text, R"({"effects":[{"enabled":true,"type":"Invert","version":2}]})");
}

} // namespace
} // namespace Orvo
