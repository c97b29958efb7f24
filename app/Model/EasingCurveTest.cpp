// Copyright Orvo Studio authors.
#include "Model/EasingCurve.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/ModelTestSupport.h"
#include "base/functional/bind.h"
#include "base/json/json_reader.h"

namespace Orvo {
namespace {

class EasingCurveTest : public test::ModelTest
{
protected:
    EasingCurveTest()
        : m_curve(new EasingCurve(
            base::BindRepeating([](int* saves) { ++*saves; }, &m_saves), &m_services, {}, nullptr))
    {
    }
    ~EasingCurveTest() override { m_curve->destroySoon(); }

    int m_saves = 0;
    EasingCurve* m_curve;
};

TEST_F(EasingCurveTest, StoresVersionOneAndItsType)
{
    EXPECT_EQ(m_curve->type(), EasingCurve::Type::InOutCubic);
    EXPECT_EQ(m_curve->qtType(), QEasingCurve::InOutCubic);
    base::Value::Dict dict;
    m_curve->storeTo(dict, /*withId=*/false);
    EXPECT_EQ(dict.FindInt("version"), 1);
    EXPECT_EQ(dict.FindInt("type"), 7);
    EXPECT_EQ(m_curve->defaultBaseName(), QStringLiteral("EasingCurve"));
}

TEST_F(EasingCurveTest, StoredTypesOutsideTheNamedCurvesReadAsLinear)
{
    struct Case
    {
        const char* json;
        EasingCurve::Type type;
    };
    const Case cases[] = {
        { R"({"type": 44})", EasingCurve::Type::CosineCurve },
        { R"({"type": 0})", EasingCurve::Type::Linear },
        { R"({"type": 45})", EasingCurve::Type::Linear },
        { R"({"type": 48})", EasingCurve::Type::Linear },
        { R"({"type": -1})", EasingCurve::Type::Linear },
        { R"({"type": 3.0})", EasingCurve::Type::Linear },
        { R"({"type": "7"})", EasingCurve::Type::Linear },
        { R"({})", EasingCurve::Type::OutBounce },
    };
    for (const Case& c : cases) {
        m_curve->setType(EasingCurve::Type::OutBounce);
        m_curve->restoreFrom(nullptr, base::JSONReader::Read(c.json)->GetDict());
        EXPECT_EQ(m_curve->type(), c.type) << c.json;
    }
}

TEST_F(EasingCurveTest, TypeChangesRequestSavesAndSplineTypesAreRefused)
{
    QSignalSpy changed(m_curve, &EasingCurve::typeChanged);
    m_curve->setType(EasingCurve::Type::InOutCubic);
    m_curve->setType(EasingCurve::Type::OutBack);
    m_curve->setType(EasingCurve::Type::BezierSpline);
    EXPECT_EQ(m_curve->type(), EasingCurve::Type::OutBack);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m_saves, 1);
}

} // namespace
} // namespace Orvo
