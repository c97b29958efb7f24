// Copyright Orvo Studio authors.
#include "Model/ValueSerializers.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <gtest/gtest.h>

#include "Model/Audio/AudioDeviceDescription.h"

namespace Orvo {
namespace {

class Nested : public QObject, public AutoSerializer<Nested>
{
    Q_OBJECT
    Q_PROPERTY(int level MEMBER m_level)

public:
    int version() const override { return 2; }
    void migrate(int storedVersion, base::Value::Dict* dict) const override
    {
        migratedFrom.push_back(storedVersion);
        if (storedVersion == 1 && dict->FindInt("lvl"))
            dict->Set("level", *dict->FindInt("lvl"));
    }

    int m_level = 0;
    mutable std::vector<int> migratedFrom;
};

class Persisted : public QObject, public AutoSerializer<Persisted>
{
    Q_OBJECT
    Q_PROPERTY(int port MEMBER m_port)
    Q_PROPERTY(QColor color MEMBER m_color)
    Q_PROPERTY(QPointF point MEMBER m_point)
    Q_PROPERTY(QSizeF size MEMBER m_size)
    Q_PROPERTY(QRectF rect MEMBER m_rect)
    Q_PROPERTY(qint64 big MEMBER m_big)
    Q_PROPERTY(QUrl url MEMBER m_url)
    Q_PROPERTY(QVariantMap map MEMBER m_map)
    Q_PROPERTY(Orvo::AudioDeviceDescription device MEMBER m_device)
    Q_PROPERTY(bool transient MEMBER m_transient STORED false)
    Q_PROPERTY(QObject* nested READ nested CONSTANT)
    Q_PROPERTY(QObject* missing READ missing CONSTANT)

public:
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 1> propertyMap { {
        { "port", "webSocket.port" },
    } };

    int version() const override { return 7; }
    void migrate(int storedVersion, base::Value::Dict*) const override
    {
        migratedFrom.push_back(storedVersion);
    }
    QObject* nested() const { return const_cast<Nested*>(&m_nested); }
    QObject* missing() const { return nullptr; }

    int m_port = 44423;
    QColor m_color { 255, 0, 0, 128 };
    QPointF m_point { 10, 20.5 };
    QSizeF m_size { 1920, 1080 };
    QRectF m_rect { 0, 0, 1920, 1080 };
    qint64 m_big = 5;
    QUrl m_url { QStringLiteral("https://example.org") };
    QVariantMap m_map { { QStringLiteral("a.b"), 1 } };
    AudioDeviceDescription m_device;
    bool m_transient = true;
    Nested m_nested;
    mutable std::vector<int> migratedFrom;
};

TEST(ValueSerializersTest, PropertiesAreWrittenUnderTheirKeysInTheirTextForms)
{
    Persisted object;
    object.setObjectName(QStringLiteral("not stored"));
    object.m_nested.m_level = 3;
    const base::Value::Dict dict = object.toDict();

    EXPECT_EQ(dict.FindInt("version"), 7);
    EXPECT_EQ(dict.FindIntByDottedPath("webSocket.port"), 44423);
    EXPECT_EQ(dict.Find("port"), nullptr);
    EXPECT_EQ(*dict.FindString("color"), "#80ff0000");
    EXPECT_EQ(*dict.FindString("point"), "10,20.5");
    EXPECT_EQ(*dict.FindString("size"), "1920x1080");
    EXPECT_EQ(*dict.FindString("rect"), "0,0 1920x1080");
    EXPECT_TRUE(dict.Find("big")->is_none());
    EXPECT_TRUE(dict.Find("url")->is_none());
    EXPECT_EQ(dict.FindIntByDottedPath("map.a.b"), 1);
    EXPECT_EQ(dict.FindBoolByDottedPath("device.isInputDevice"), true);
    EXPECT_EQ(dict.FindIntByDottedPath("nested.level"), 3);
    EXPECT_EQ(dict.FindIntByDottedPath("nested.version"), 2);
    EXPECT_TRUE(dict.Find("missing")->is_none());
    EXPECT_EQ(dict.Find("transient"), nullptr);
    EXPECT_EQ(dict.Find("objectName"), nullptr);
}

TEST(ValueSerializersTest, NumbersTakeTheShortestTextThatReadsBack)
{
    const struct
    {
        double number;
        const char* text;
    } cases[] = { { 1920, "1920" }, { 0.5, "0.5" }, { 100000, "1e+05" }, { 0.0001, "1e-04" },
        { -0.0, "-0" }, { 20.5, "20.5" } };
    for (const auto& c : cases)
        EXPECT_EQ(ShortestNumberText(c.number), c.text) << c.number;
}

TEST(ValueSerializersTest, ReadingMigratesFirstAndKeepsWhatCannotBeRead)
{
    Persisted object;
    base::Value::Dict dict;
    dict.SetByDottedPath("webSocket.port", 5000);
    dict.Set("color", "no colour at all");
    dict.Set("unknown", "kept");
    dict.Set("transient", false);
    base::Value::Dict nested;
    nested.Set("version", 1);
    nested.Set("lvl", 9);
    dict.Set("nested", std::move(nested));
    base::Value::Dict ignored;
    ignored.Set("x", 1);
    dict.Set("missing", std::move(ignored));
    base::Value::Dict device;
    device.Set("uniqueId", "usb-1");
    dict.Set("device", std::move(device));

    object.fromDict(dict);

    // No "version": read as 0, so migrated.
    EXPECT_EQ(object.migratedFrom, std::vector<int> { 0 });
    EXPECT_EQ(object.m_port, 5000);
    EXPECT_EQ(object.m_color, QColor(255, 0, 0, 128));
    EXPECT_TRUE(object.m_transient);
    EXPECT_EQ(object.m_nested.migratedFrom, std::vector<int> { 1 });
    EXPECT_EQ(object.m_nested.m_level, 9);
    EXPECT_EQ(object.m_device.platformDescription().unique_id, "usb-1");
    EXPECT_TRUE(object.m_device.isInputDevice());
    EXPECT_EQ(*dict.FindString("unknown"), "kept");

    // A flat key spelled with the point is not the dotted path; a newer
    // version is handed to migrate as well.
    base::Value::Dict flat;
    flat.Set("webSocket.port", 1);
    flat.Set("version", 9);
    object.fromDict(flat);
    EXPECT_EQ(object.m_port, 5000);
    EXPECT_EQ(object.migratedFrom, (std::vector<int> { 0, 9 }));
}

TEST(ValueSerializersTest, AWrittenDictionaryReadsBackToTheSameValues)
{
    Persisted written;
    written.m_port = 1234;
    written.m_color = QColor(1, 2, 3, 4);
    written.m_map = { { QStringLiteral("a.b"), 1 } };
    Persisted read;
    base::Value::Dict dict = written.toDict();
    read.fromDict(dict);
    EXPECT_EQ(read.m_port, 1234);
    EXPECT_EQ(read.m_color, QColor(1, 2, 3, 4));
    EXPECT_TRUE(read.migratedFrom.empty());
    // A map written with a dotted key comes back nested.
    EXPECT_EQ(read.m_map.value(QStringLiteral("a")).toMap().value(QStringLiteral("b")).toInt(), 1);
}

} // namespace
} // namespace Orvo

#include "ValueSerializersTest.moc"
