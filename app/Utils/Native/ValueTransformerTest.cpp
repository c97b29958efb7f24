// Copyright Orvo Studio authors.
#include "ValueTransformer.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(ValueTransformerTest, EvaluatesTheCurveWithProgressClamped)
{
    ValueTransformer transformer;
    EXPECT_DOUBLE_EQ(transformer.transformValue(0.25), 0.25);
    EXPECT_DOUBLE_EQ(transformer.transformValue(1.5), 1);
    EXPECT_DOUBLE_EQ(transformer.transformValue(-1), 0);

    transformer.setEasing(QEasingCurve(QEasingCurve::InQuad));
    EXPECT_DOUBLE_EQ(transformer.transformValue(0.5), 0.25);
}

TEST(ValueTransformerTest, AnnouncesOnlyADifferentCurve)
{
    ValueTransformer transformer;
    QSignalSpy changed(&transformer, &ValueTransformer::easingChanged);
    transformer.setEasing(QEasingCurve(QEasingCurve::Linear));
    transformer.setEasing(QEasingCurve(QEasingCurve::OutBack));
    transformer.setEasing(QEasingCurve(QEasingCurve::OutBack));
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
