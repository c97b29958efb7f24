// Copyright Orvo Studio authors.
#include "Backend/FormatChainModel.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "base/test/task_environment.h"

namespace Orvo {
namespace {

using streamcore::FormatChainComponent;
using streamcore::FormatChainProvenance;
using streamcore::FormatChainStep;
using streamcore::FormatChainStepKind;

FormatChainStep Step(FormatChainStepKind kind, FormatChainComponent component,
    media::VideoPixelFormat pixel = media::PIXEL_FORMAT_UNKNOWN, gfx::Size size = {},
    float rate = 0)
{
    FormatChainStep step;
    step.kind = kind;
    step.component = component;
    step.format.pixel_format = pixel;
    step.format.frame_size = size;
    step.format.frame_rate = rate;
    return step;
}

streamcore::FormatChainSnapshot Snapshot(uint64_t generation, std::vector<FormatChainStep> steps)
{
    return { generation, std::move(steps) };
}

class FormatChainModelTest : public testing::Test
{
protected:
    QString Text(int row, int role) const
    {
        return m_model.data(m_model.index(row), role).toString();
    }

    int m_argc = 1;
    char m_arg0[8] = "tests";
    char* m_argv[2] = { m_arg0, nullptr };
    QCoreApplication m_application { m_argc, m_argv };
    base::test::TaskEnvironment m_environment {
        base::test::TaskEnvironment::TimeSource::MOCK_TIME
    };
    FormatChainModel m_model;
};

TEST_F(FormatChainModelTest, ShowsAtMostOneSnapshotASecondEndingOnTheNewest)
{
    QSignalSpy resets(&m_model, &QAbstractItemModel::modelReset);
    m_model.setSnapshot(Snapshot(
        1, { Step(FormatChainStepKind::kRequested, FormatChainComponent::kProducerParams) }));
    m_model.setSnapshot(Snapshot(2, {}));
    m_model.setSnapshot(Snapshot(3,
        { Step(FormatChainStepKind::kRequested, FormatChainComponent::kProducerParams),
            Step(FormatChainStepKind::kReceiverInput, FormatChainComponent::kReceiver) }));
    EXPECT_EQ(m_model.snapshot().generation, 1u);
    EXPECT_EQ(resets.count(), 1);
    m_environment.FastForwardBy(FormatChainModel::kRefreshInterval);
    EXPECT_EQ(m_model.snapshot().generation, 3u);
    EXPECT_EQ(m_model.rowCount(), 2);
    EXPECT_EQ(resets.count(), 2);

    // After a quiet second the next snapshot shows at once; an equal one
    // changes nothing.
    m_environment.FastForwardBy(FormatChainModel::kRefreshInterval * 2);
    m_model.setSnapshot(Snapshot(3, m_model.snapshot().steps));
    EXPECT_EQ(resets.count(), 2);
    m_model.setSnapshot(Snapshot(4, {}));
    EXPECT_EQ(m_model.snapshot().generation, 4u);
}

TEST_F(FormatChainModelTest, RowTextsNameTheComponentAndFadeWhatDidNotChange)
{
    m_model.applySnapshot(Snapshot(1,
        { Step(FormatChainStepKind::kRequested, FormatChainComponent::kProducerParams),
            Step(FormatChainStepKind::kProduced, FormatChainComponent::kAvFoundation,
                media::PIXEL_FORMAT_NV12, { 1280, 720 }, 30),
            Step(FormatChainStepKind::kConverted, FormatChainComponent::kClientConversion,
                media::PIXEL_FORMAT_NV12, { 1280, 720 }, -1),
            Step(FormatChainStepKind::kDropped, FormatChainComponent::kReceiver) }));
    EXPECT_EQ(Text(0, FormatChainModel::ComponentNameRole), "Requested");
    EXPECT_EQ(Text(1, FormatChainModel::ComponentNameRole), "AVFoundation frame");
    EXPECT_EQ(Text(3, FormatChainModel::ComponentNameRole), "Dropped");
    EXPECT_EQ(Text(0, FormatChainModel::DetailTextRole),
        "<font color='#787880'>Default - device chooses</font>");
    EXPECT_EQ(Text(2, FormatChainModel::DetailTextRole),
        "<font color='#298060'>NV12</font> \u00B7 <font color='#787880'>1280x720@30.00</font>");
    EXPECT_EQ(
        Text(3, FormatChainModel::DetailTextRole), "<font color='#787880'>nothing reported</font>");
    EXPECT_FALSE(m_model.data(m_model.index(7), FormatChainModel::DetailTextRole).isValid());
}

} // namespace
} // namespace Orvo
