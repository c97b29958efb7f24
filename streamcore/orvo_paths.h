// Copyright Orvo Studio authors.
#ifndef STREAMCORE_ORVO_PATHS_H_
#define STREAMCORE_ORVO_PATHS_H_

// The path keys the application answers through base::PathService: where the
// data directory, the default configuration directory, the browser profile
// and the shipped resources are by default.
//
// Guarantees: ORVO_DIR_USER_DATA and ORVO_DIR_BROWSER_DATA exist once
// answered (they are created when missing); ORVO_DIR_USER_DOCUMENTS is
// answered even when the folder does not exist yet (only the user-data
// migration creates it); ORVO_DIR_RESOURCES is answered only when it exists.
// The path service keeps the first answer of each key for the rest of the
// process.
// Threading: the provider may run on any thread and touches the disk.

namespace base {
class FilePath;
}

namespace streamcore {

enum {
  PATH_START = 12100,

  ORVO_DIR_USER_DATA = PATH_START,  // $XDG_DATA_HOME/OrvoStudio.
  ORVO_DIR_USER_DOCUMENTS,          // The XDG documents folder + OrvoStudio.
  ORVO_DIR_BROWSER_DATA,            // ORVO_DIR_USER_DATA + Browser.
  ORVO_DIR_RESOURCES,               // <prefix>/share/orvo-studio.

  PATH_END
};

// Answers the keys above; false for every other key and for a key whose
// directory cannot be found or made (the reason is logged).
bool PathProvider(int key, base::FilePath* result);

// Registers PathProvider for [PATH_START, PATH_END). Once per process (a
// second registration of the same range is a bug the path service catches).
void RegisterPathProvider();

}  // namespace streamcore

#endif  // STREAMCORE_ORVO_PATHS_H_
