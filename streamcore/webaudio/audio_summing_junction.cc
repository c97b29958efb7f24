// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_summing_junction.h"

#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {

AudioSummingJunction::AudioSummingJunction(scoped_refptr<DeferredTaskHandler> deferred_task_handler)
    : deferred_task_handler_(std::move(deferred_task_handler)) {}

AudioSummingJunction::~AudioSummingJunction() {
  deferred_task_handler_->RemoveMarkedSummingJunction(this);
}

void AudioSummingJunction::ChangedOutputs() {
  if (!rendering_state_need_updating_) {
    deferred_task_handler_->MarkSummingJunctionDirty(this);
    rendering_state_need_updating_ = true;
  }
}

void AudioSummingJunction::UpdateRenderingState() {
  if (!rendering_state_need_updating_) {
    return;
  }
  rendering_outputs_.assign(outputs_.begin(), outputs_.end());
  for (AudioNodeOutput* output : rendering_outputs_) {
    output->UpdateRenderingState();
  }
  DidUpdate();
  rendering_state_need_updating_ = false;
}

}  // namespace blink
