// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITIONS_H_
#define STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITIONS_H_

namespace WTF {

// The audio engine's memory partitions.
//
// The engine allocates from the process heap; Initialize() only records that
// the engine may allocate from now on.
class Partitions {
 public:
  // Once per process; later calls do nothing.
  static void Initialize();
  static bool IsInitialized();
};

}  // namespace WTF

#endif  // STREAMCORE_WEBAUDIO_WTF_ALLOCATOR_PARTITIONS_H_
