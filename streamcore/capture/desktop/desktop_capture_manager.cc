// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/desktop_capture_manager.h"

namespace streamcore {

void DesktopCaptureManager::ReplayCurrentStateToConsumer(ProducerInfo* info,
                                                         ConsumerId consumer_id) {
  auto it = info->callbacks.find(consumer_id);
  if (it == info->callbacks.end())
    return;
  const DesktopCaptureDeviceService::Callbacks& callbacks = it->second;
  if (info->last_status && callbacks.on_status_changed) {
    Post(base::BindOnce(callbacks.on_status_changed, info->id, info->last_status->first,
                        info->last_status->second));
  }
  if (info->visible_rect && callbacks.on_visible_rect_changed)
    Post(base::BindOnce(callbacks.on_visible_rect_changed, info->id, *info->visible_rect));
  if (info->device.top_left && callbacks.on_top_left_changed)
    Post(base::BindOnce(callbacks.on_top_left_changed, info->id, *info->device.top_left));
  if (info->device.scale_factor && callbacks.on_scale_factor_changed)
    Post(base::BindOnce(callbacks.on_scale_factor_changed, info->id, *info->device.scale_factor));
  if (!info->format_chain.steps.empty() && callbacks.on_format_chain_changed)
    Post(base::BindOnce(callbacks.on_format_chain_changed, info->id, info->format_chain));
}

void DesktopCaptureManager::NotifyTopLeftChanged(DesktopProducerId id,
                                                 webrtc::DesktopVector top_left) {
  ProducerInfo* info = FindInfoById(id);
  if (!info)
    return;
  info->device.top_left = top_left;
  for (const auto& [consumer_id, callbacks] : info->callbacks) {
    if (callbacks.on_top_left_changed)
      Post(base::BindOnce(callbacks.on_top_left_changed, id, top_left));
  }
}

void DesktopCaptureManager::NotifyScaleFactorChanged(DesktopProducerId id, float scale_factor) {
  ProducerInfo* info = FindInfoById(id);
  if (!info)
    return;
  info->device.scale_factor = static_cast<double>(scale_factor);
  for (const auto& [consumer_id, callbacks] : info->callbacks) {
    if (callbacks.on_scale_factor_changed)
      Post(base::BindOnce(callbacks.on_scale_factor_changed, id, *info->device.scale_factor));
  }
}

}  // namespace streamcore
