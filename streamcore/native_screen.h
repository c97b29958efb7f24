// Copyright Orvo Studio authors.
#ifndef STREAMCORE_NATIVE_SCREEN_H_
#define STREAMCORE_NATIVE_SCREEN_H_

// Makes sure the process's native screen object exists before anything asks
// the display kit for the list of displays and their geometry. The object is
// made once per process, on whichever thread asks first, and lives until the
// process ends.
//
// There is no display kit yet (listing X11 RandR monitors), so the object
// made here stands in for the kit's native screen and answers no queries;
// the once-only creation and its thread safety are final.
//
// Threading: any thread; concurrent first calls make one object.

namespace streamcore {

void EnsureNativeScreenInstance();

// How many native screen objects this process has made: 0 or 1.
int NativeScreenInstancesCreatedForTesting();

}  // namespace streamcore

#endif  // STREAMCORE_NATIVE_SCREEN_H_
