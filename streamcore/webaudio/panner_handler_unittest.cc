// Copyright Orvo Studio authors.
// The spatial panner: its geometry, distance and cone gains, equal-power
// output, its registration with the listener and the HRTF backend without a
// response set, rendered quantum by quantum on a parked clock.

#include "streamcore/webaudio/panner_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_listener.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/platform/audio/cone_effect.h"
#include "streamcore/webaudio/platform/audio/distance_effect.h"
#include "streamcore/webaudio/platform/audio/hrtf_database.h"
#include "streamcore/webaudio/platform/audio/hrtf_database_loader.h"
#include "streamcore/webaudio/platform/audio/hrtf_panner.h"
#include "streamcore/webaudio/testing/manual_render_context.h"
#include "streamcore/webaudio/testing/spatial_panner_node.h"

namespace blink {
namespace {

using testing::ManualRenderContext;
using testing::SampleFeedNode;
using testing::SpatialPannerNode;

constexpr unsigned kQuantum = 128;

const Vector3 kOrigin{0, 0, 0};
const Vector3 kForward{0, 0, -1};
const Vector3 kUp{0, 1, 0};

TEST(PannerGeometryTest, AzimuthAndElevationSeenFromTheDefaultListener) {
  struct Case {
    Vector3 source;
    double azimuth;
    double elevation;
  };
  const Case cases[] = {
      {{0, 0, 0}, 0, 0},     // At the listener: centre.
      {{1, 0, 0}, 90, 0},    // Right.
      {{-1, 0, 0}, -90, 0},  // Left.
      {{0, 0, -1}, 0, 0},    // Ahead.
      {{0, 0, 1}, -180, 0},  // Behind.
      {{0, 1, 0}, 0, 90},    // Above.
      {{0, -1, 0}, 0, -90},  // Below.
  };
  for (const Case& c : cases) {
    double azimuth = -1;
    double elevation = -1;
    PannerHandler::CalculateAzimuthElevation(&azimuth, &elevation, c.source, kOrigin, kForward, kUp);
    EXPECT_NEAR(azimuth, c.azimuth, 1e-4) << c.source.x << "," << c.source.y << "," << c.source.z;
    EXPECT_NEAR(elevation, c.elevation, 1e-4) << c.source.x << "," << c.source.y << "," << c.source.z;
  }
}

TEST(PannerGeometryTest, DistanceModels) {
  struct Case {
    DistanceEffect::ModelType model;
    double ref;
    double max;
    double rolloff;
    double distance;
    double gain;
  };
  const Case cases[] = {
      {DistanceEffect::kModelInverse, 1, 10000, 1, 4, 0.25},
      {DistanceEffect::kModelInverse, 1, 10000, 1, 0, 1},  // Clamped to the reference distance.
      {DistanceEffect::kModelInverse, 0, 10000, 1, 4, 0},
      {DistanceEffect::kModelExponential, 1, 10000, 2, 4, 1.0 / 16},
      {DistanceEffect::kModelLinear, 1, 10000, 1, 4, 1 - 3.0 / 9999},
      {DistanceEffect::kModelLinear, 5, 5, 0.3, 1, 0.7},  // No range: 1 - rolloff anywhere.
      {DistanceEffect::kModelLinear, 5, 5, 0.3, 500, 0.7},
      {DistanceEffect::kModelLinear, 1, 11, 5, 6, 0.5},  // Rolloff clamped to 1.
  };
  for (const Case& c : cases) {
    DistanceEffect effect;
    effect.SetModel(c.model);
    effect.SetRefDistance(c.ref);
    effect.SetMaxDistance(c.max);
    effect.SetRolloffFactor(c.rolloff);
    EXPECT_NEAR(effect.Gain(c.distance), c.gain, 1e-9) << "model " << c.model << " at " << c.distance;
  }
}

TEST(PannerGeometryTest, ConeGains) {
  ConeEffect cone;
  cone.SetInnerAngle(60);
  cone.SetOuterAngle(120);
  cone.SetOuterGain(0.2);
  const float diagonal = 0.70710678f;
  EXPECT_NEAR(cone.Gain(kOrigin, {0, 0, -1}, {0, 0, -1}), 1.0, 1e-6);               // On axis.
  EXPECT_NEAR(cone.Gain(kOrigin, {0, 0, -1}, {1, 0, 0}), 0.2, 1e-6);                // 90 degrees off.
  EXPECT_NEAR(cone.Gain(kOrigin, {0, 0, -1}, {diagonal, 0, -diagonal}), 0.6, 1e-5);  // 45 degrees off.
  EXPECT_EQ(cone.Gain(kOrigin, {0, 0, 0}, {1, 0, 0}), 1.0);                          // Undirected.
}

class PannerHandlerTest : public ::testing::Test {
 protected:
  PannerHandlerTest() {
    // One quantum of a constant mono signal, again and again.
    source_ = SampleFeedNode::Create(render_.context(), {std::vector<float>(kQuantum * 64, 0.5f)});
    panner_ = SpatialPannerNode::Create(render_.context());
    source_->connect(panner_.get());
    render_.Pull(*panner_);
  }

  const AudioBus& Render() {
    render_.RenderQuantum();
    return *panner_->Handler().Output(0).Bus();
  }
  PannerHandler& handler() { return panner_->panner_handler(); }
  AudioListener& listener() { return *render_.context().listener(); }

  base::test::TaskEnvironment task_environment_;
  ManualRenderContext render_;
  std::unique_ptr<SampleFeedNode> source_;
  std::unique_ptr<SpatialPannerNode> panner_;
};

TEST_F(PannerHandlerTest, EqualPowerPlacesAMonoSourceAndAppliesTheDistanceModel) {
  handler().SetPosition(1, 0, 0);  // Right, at the reference distance.
  const AudioBus& right = Render();
  ASSERT_EQ(right.NumberOfChannels(), 2u);
  EXPECT_NEAR(right.Channel(0)->Data()[7], 0.0f, 1e-6);
  EXPECT_NEAR(right.Channel(1)->Data()[7], 0.5f, 1e-6);

  // Behind sounds as ahead: centre, equal power on both sides.
  handler().SetPosition(0, 0, 1);
  const AudioBus& behind = Render();
  EXPECT_NEAR(behind.Channel(0)->Data()[0], 0.5f * 0.70710678f, 1e-6);
  EXPECT_NEAR(behind.Channel(1)->Data()[0], 0.5f * 0.70710678f, 1e-6);

  // Four units to the right: inverse law, then the linear one from the next
  // quantum on, with nothing else changed.
  handler().SetPosition(4, 0, 0);
  EXPECT_NEAR(Render().Channel(1)->Data()[kQuantum - 1], 0.5f * 0.25f, 1e-6);
  handler().SetDistanceModel("linear");
  EXPECT_EQ(handler().DistanceModel(), "linear");
  EXPECT_NEAR(Render().Channel(1)->Data()[kQuantum - 1], 0.5f * (1 - 3.0f / 9999), 1e-6);
  handler().SetDistanceModel("nearest");  // Unknown: unchanged.
  EXPECT_EQ(handler().DistanceModel(), "linear");
}

TEST_F(PannerHandlerTest, FollowsAutomationFrameByFrame) {
  // Across one quantum the source sweeps from the far left to the far right.
  const double now = render_.context().currentTime();
  panner_->positionX()->setValueAtTime(-1, now);
  panner_->positionX()->linearRampToValueAtTime(1, now + (kQuantum - 1) / 48000.0);
  handler().SetPosition(-1, 0, 0);
  const AudioBus& out = Render();
  EXPECT_GT(out.Channel(0)->Data()[0], 0.49f);  // Starts left.
  EXPECT_LT(out.Channel(1)->Data()[0], 0.01f);
  EXPECT_LT(out.Channel(0)->Data()[kQuantum - 1], 0.01f);  // Ends right.
  EXPECT_GT(out.Channel(1)->Data()[kQuantum - 1], 0.49f);
}

TEST_F(PannerHandlerTest, RegistersWithTheListenerAndIsMarkedDirtyWhenItMoves) {
  EXPECT_TRUE(listener().HasPanner(handler()));
  Render();
  EXPECT_FALSE(handler().IsAzimuthElevationDirty());
  EXPECT_FALSE(handler().IsDistanceConeGainDirty());

  listener().setOrientation(1, 0, 0);
  EXPECT_TRUE(handler().IsAzimuthElevationDirty());
  EXPECT_FALSE(handler().IsDistanceConeGainDirty());
  Render();
  listener().setPosition(0, 0, 3);
  EXPECT_TRUE(handler().IsAzimuthElevationDirty());
  EXPECT_TRUE(handler().IsDistanceConeGainDirty());

  handler().Uninitialize();
  EXPECT_FALSE(listener().HasPanner(handler()));
  listener().setPosition(0, 0, 0);  // No longer reaches it.
  handler().Initialize();
  EXPECT_TRUE(listener().HasPanner(handler()));
}

TEST_F(PannerHandlerTest, HrtfWithoutAResponseSetPassesTheInputThrough) {
  EXPECT_EQ(listener().HrtfDatabaseLoader(), nullptr);
  handler().SetPanningModel("HRTF");
  EXPECT_EQ(handler().PanningModel(), "HRTF");
  ASSERT_NE(listener().HrtfDatabaseLoader(), nullptr);
  listener().WaitForHRTFDatabaseLoaderThreadCompletion();
  EXPECT_TRUE(listener().IsHRTFDatabaseLoaded());
  handler().SetPosition(1, 0, 0);
  const AudioBus& out = Render();
  // The mono input is up-mixed, not panned and not lost.
  EXPECT_FLOAT_EQ(out.Channel(0)->Data()[3], 0.5f);
  EXPECT_FLOAT_EQ(out.Channel(1)->Data()[3], 0.5f);
  EXPECT_TRUE(handler().RequiresTailProcessing());
  handler().SetPanningModel("binaural");  // Unknown: unchanged.
  EXPECT_EQ(handler().PanningModel(), "HRTF");
}

TEST_F(PannerHandlerTest, MisuseStops) {
  EXPECT_DEATH(handler().SetChannelCount(3), "channel_count <= kMaximumOutputChannels");
  EXPECT_DEATH(handler().SetChannelCountMode(ChannelCountMode::kMax), "Panner: 'max' is not allowed.");
  EXPECT_DEATH(handler().SetDistanceModel(3u), "SetDistanceModel");
}

TEST(HRTFPannerTest, FftSizeAndTimes) {
  struct Case {
    float rate;
    unsigned fft_size;
  };
  for (const Case& c : {Case{8000, 64}, Case{22050, 256}, Case{44100, 512}, Case{48000, 512}, Case{96000, 1024}}) {
    EXPECT_EQ(HRTFPanner::FftSizeForSampleRate(c.rate), c.fft_size) << c.rate;
  }
  HRTFPanner panner(48000, kQuantum, nullptr);
  EXPECT_NEAR(panner.TailTime(), 0.0073333, 1e-6);
  EXPECT_NEAR(panner.LatencyTime(), 0.0053333, 1e-6);
  EXPECT_EQ(HRTFDatabase::IndexFromElevationAngle(-60), 0u);
  EXPECT_EQ(HRTFDatabase::IndexFromElevationAngle(0), 3u);
  EXPECT_EQ(HRTFDatabase::IndexFromElevationAngle(95), 9u);
}

TEST(HRTFDatabaseLoaderTest, OneLoaderPerSampleRateWhileHeld) {
  base::test::TaskEnvironment task_environment;
  scoped_refptr<HRTFDatabaseLoader> a = HRTFDatabaseLoader::CreateAndLoadAsynchronouslyIfNecessary(48000);
  scoped_refptr<HRTFDatabaseLoader> b = HRTFDatabaseLoader::CreateAndLoadAsynchronouslyIfNecessary(48000);
  scoped_refptr<HRTFDatabaseLoader> c = HRTFDatabaseLoader::CreateAndLoadAsynchronouslyIfNecessary(44100);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  a->WaitForLoaderThreadCompletion();
  a->WaitForLoaderThreadCompletion();  // Already waited for: returns at once.
  ASSERT_NE(a->Database(), nullptr);
  EXPECT_EQ(a->Database()->sample_rate(), 48000.0f);
  // Released by everyone, a rate gets a fresh loader. Dropped without being
  // waited for, a loader still finishes its load before it goes.
  c = nullptr;
  a = nullptr;
  b = nullptr;
  scoped_refptr<HRTFDatabaseLoader> again = HRTFDatabaseLoader::CreateAndLoadAsynchronouslyIfNecessary(48000);
  again->WaitForLoaderThreadCompletion();
  EXPECT_TRUE(again->IsLoaded());
}

}  // namespace
}  // namespace blink
