// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_TESTING_SPATIAL_PANNER_NODE_H_
#define STREAMCORE_WEBAUDIO_TESTING_SPATIAL_PANNER_NODE_H_

// A node around PannerHandler, which no node kind of the engine offers:
// position (0, 0, 0) and orientation (1, 0, 0) as six audio-rate
// parameters over the whole float range. Make it once the context is
// initialised, so that the handler finds the listener.

#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_node.h"
#include "streamcore/webaudio/audio_param.h"
#include "streamcore/webaudio/panner_handler.h"

namespace blink::testing {

class SpatialPannerNode final : public AudioNode {
 public:
  static std::unique_ptr<SpatialPannerNode> Create(BaseAudioContext& context);

  PannerHandler& panner_handler() const { return static_cast<PannerHandler&>(Handler()); }
  AudioParam* positionX() const { return position_x_.get(); }

 private:
  explicit SpatialPannerNode(BaseAudioContext& context);

  scoped_refptr<AudioParam> position_x_;
  scoped_refptr<AudioParam> position_y_;
  scoped_refptr<AudioParam> position_z_;
  scoped_refptr<AudioParam> orientation_x_;
  scoped_refptr<AudioParam> orientation_y_;
  scoped_refptr<AudioParam> orientation_z_;
};

}  // namespace blink::testing

#endif  // STREAMCORE_WEBAUDIO_TESTING_SPATIAL_PANNER_NODE_H_
