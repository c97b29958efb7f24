// Copyright Orvo Studio authors.
#include "streamcore/orvo_paths.h"

#include "base/base_paths.h"
#include "base/check.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/path_service.h"

namespace streamcore {

namespace {

constexpr char kProductFolder[] = "OrvoStudio";

// Returns `path` when it exists or can be made (with its parents).
bool EnsureDirectory(const base::FilePath& path, base::FilePath* result) {
  if (!base::PathExists(path) && !base::CreateDirectory(path)) {
    LOG(ERROR) << "Failed to create directory " << path.value();
    return false;
  }
  *result = path;
  return true;
}

base::FilePath DefaultUserDataPath() {
  base::FilePath app_data;
  // The kit always answers this key; a failure means the environment has no
  // home at all, and nothing of the application can work.
  CHECK(base::PathService::Get(base::DIR_APP_DATA, &app_data))
      << "base::PathService::Get(base::DIR_APP_DATA, result)";
  return app_data.Append(kProductFolder);
}

}  // namespace

bool PathProvider(int key, base::FilePath* result) {
  switch (key) {
    case ORVO_DIR_USER_DATA:
      return EnsureDirectory(DefaultUserDataPath(), result);
    case ORVO_DIR_USER_DOCUMENTS: {
      base::FilePath documents;
      if (!base::PathService::Get(base::DIR_USER_DOCUMENTS, &documents) || documents.empty()) {
        LOG(ERROR) << "Failed to get Documents folder!";
        return false;
      }
      // Not created here: only the user-data migration decides to use it.
      *result = documents.Append(kProductFolder);
      return true;
    }
    case ORVO_DIR_BROWSER_DATA:
      // Always beside the default data directory, whatever --data-path says.
      return EnsureDirectory(DefaultUserDataPath().Append("Browser"), result);
    case ORVO_DIR_RESOURCES: {
      // The framework is <prefix>/lib/orvo-studio/libOrvoStudioFramework.so;
      // its resources are <prefix>/share/orvo-studio, in the build tree too.
      base::FilePath module_dir;
      if (!base::PathService::Get(base::DIR_MODULE, &module_dir))
        return false;
      base::FilePath resources =
          module_dir.DirName().DirName().Append("share").Append("orvo-studio");
      if (!base::DirectoryExists(resources))
        return false;
      *result = resources;
      return true;
    }
    default:
      return false;
  }
}

void RegisterPathProvider() {
  base::PathService::RegisterProvider(&PathProvider, PATH_START, PATH_END);
}

}  // namespace streamcore
