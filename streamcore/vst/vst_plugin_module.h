// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VST_VST_PLUGIN_MODULE_H_
#define STREAMCORE_VST_VST_PLUGIN_MODULE_H_

// A loaded VST3 plug-in module, shared (std::shared_ptr) between the mixer
// and the audio engine's plug-in node. The node only reads the plug-in's
// component and audio processor; neither accessor changes the module.
//
// Opens no bundle itself yet: whoever loads a plug-in hands the module the
// plug-in's interfaces, which the module then owns for its lifetime.
// Threading: the accessors from any thread.

namespace Steinberg::Vst {
class IComponent;
class IAudioProcessor;
}  // namespace Steinberg::Vst

namespace streamcore {

class VSTPluginModule {
 public:
  VSTPluginModule(Steinberg::Vst::IComponent* component, Steinberg::Vst::IAudioProcessor* audio_processor)
      : component_(component), audio_processor_(audio_processor) {}
  VSTPluginModule(const VSTPluginModule&) = delete;
  VSTPluginModule& operator=(const VSTPluginModule&) = delete;

  // Owned by the module; no reference is added for the caller.
  Steinberg::Vst::IComponent* GetComponent() const { return component_; }
  // Never null for a module handed to the audio engine.
  Steinberg::Vst::IAudioProcessor* GetAudioProcessor() const { return audio_processor_; }

 private:
  Steinberg::Vst::IComponent* const component_;
  Steinberg::Vst::IAudioProcessor* const audio_processor_;
};

}  // namespace streamcore

#endif  // STREAMCORE_VST_VST_PLUGIN_MODULE_H_
