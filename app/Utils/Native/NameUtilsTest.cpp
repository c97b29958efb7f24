// Copyright Orvo Studio authors.
#include "NameUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(NameUtilsTest, SplitsOffTheTrailingNumberAfterASingleBlank)
{
    struct Case
    {
        const char* name;
        const char* base;
        std::optional<int32_t> number;
    } cases[] = {
        { "Scene", "Scene", std::nullopt },
        { "Scene 2", "Scene", 2 },
        { "Scene 2 3", "Scene 2", 3 },
        { "Scene2", "Scene2", std::nullopt },
        { "Scene 2 ", "Scene 2 ", std::nullopt },
        { "Camera 007", "Camera", 7 },
        { " 5", "", 5 },
        { "Scene  4", "Scene ", 4 },
        { "Scene 0", "Scene", 0 },
        { "Scene 99999999999", "Scene", 0 }, // Too large for 32 bits: present, 0.
        { "Line 1\nLine 2", "Line 1\nLine", 2 },
        { "Scene \xD9\xA3", "Scene \xD9\xA3", std::nullopt }, // Non-ASCII digits do not count.
        { "", "", std::nullopt },
    };
    for (const auto& c : cases) {
        const auto [base, number] = NameUtils::GetBaseNameAndNumber(QString::fromUtf8(c.name));
        EXPECT_EQ(base, QString::fromUtf8(c.base)) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
    EXPECT_EQ(NameUtils::GetBaseName(" 5", "Layer"), "Layer");
    EXPECT_EQ(NameUtils::GetBaseName("Camera 3", "Layer"), "Camera");
}

TEST(NameUtilsTest, UniqueNamesTakeOneMoreThanTheLargestNumberInUse)
{
    struct Case
    {
        bool numbered;
        const char* base;
        QStringList existing;
        const char* expected;
    } cases[] = {
        { false, "Scene", {}, "Scene" },
        { false, "Scene", { "Scene" }, "Scene 1" },
        { false, "Scene", { "Scene", "Scene 1" }, "Scene 2" },
        { false, "Scene", { "scene" }, "Scene" },
        { false, "Scene 2", { "Scene 2" }, "Scene 2 1" },
        { true, "Scene", { "Scene 3", "Other 9", "Scene 1" }, "Scene 4" },
        { true, "Scene", {}, "Scene 1" },
        { true, "Scene", { "Scene 1", "Scene 5" }, "Scene 6" },
        { true, "Take %1", { "Take %1 1" }, "Take %1 2" },
        { true, "Scene", { "Scene 99999999999" }, "Scene 1" },
        { true, "Scene", { "Scene 99999999999", "Scene 7" }, "Scene 8" },
        { true, "Scene", { "Scene" }, "Scene 1" },
    };
    for (const auto& c : cases) {
        const QString base = QString::fromUtf8(c.base);
        const QString result = c.numbered ? NameUtils::GetUniqueNumberedName(base, c.existing)
                                          : NameUtils::GetUniqueName(base, c.existing);
        EXPECT_EQ(result, QString::fromUtf8(c.expected))
            << c.base << " among " << c.existing.join(", ").toStdString();
    }
}

TEST(NameUtilsTest, QmlNumberIsNullWithoutOne)
{
    NameUtils utils;
    EXPECT_TRUE(utils.getNameNumber("Scene").isNull());
    EXPECT_EQ(utils.getNameNumber("Scene 0"), QVariant(0));
    EXPECT_EQ(utils.getUniqueName("Scene", { "Scene" }), "Scene 1");
}

} // namespace
