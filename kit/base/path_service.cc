// Copyright Orvo Studio authors.
#include "base/path_service.h"

#include <map>
#include <vector>

#include "base/check.h"
#include "base/files/file_util.h"
#include "base/synchronization/lock.h"

namespace base {

namespace {

struct Provider {
  PathService::ProviderFunc func;
  int key_start;
  int key_end;
};

struct PathData {
  PathData() {
    // The kit's own keys are always answered.
    providers.push_back({&PathProvider, PATH_START, PATH_END});
    providers.push_back({&PathProvider, PATH_POSIX_START, PATH_POSIX_END});
  }

  Lock lock;
  std::map<int, FilePath> cache;
  std::map<int, FilePath> overrides;
  // Asked from the back: the most recently registered first.
  std::vector<Provider> providers;
  bool cache_disabled = false;
};

PathData* GetPathData() {
  // Leaked on purpose: paths are asked for until the very end of the process.
  static PathData* const path_data = new PathData();
  return path_data;
}

}  // namespace

// static
bool PathService::Get(int key, FilePath* result) {
  PathData* path_data = GetPathData();
  CHECK(result);
  CHECK(key > PATH_START) << "invalid path key " << key;

  if (key == DIR_CURRENT) return GetCurrentDirectory(result);

  std::vector<Provider> providers;
  {
    AutoLock scoped_lock(path_data->lock);
    if (!path_data->cache_disabled) {
      const auto cached = path_data->cache.find(key);
      if (cached != path_data->cache.end()) {
        *result = cached->second;
        return true;
      }
    }
    const auto overridden = path_data->overrides.find(key);
    if (overridden != path_data->overrides.end()) {
      if (!path_data->cache_disabled) path_data->cache[key] = overridden->second;
      *result = overridden->second;
      return true;
    }
    providers = path_data->providers;
  }

  // Outside the lock: a provider may ask for other keys.
  FilePath path;
  for (auto it = providers.rbegin(); it != providers.rend(); ++it) {
    if (key < it->key_start || key >= it->key_end) continue;
    if (it->func(key, &path)) break;
    DCHECK(path.empty()) << "a path provider set a path but did not answer";
    path.clear();
  }
  if (path.empty()) return false;

  if (path.ReferencesParent()) {
    // Never hand out a path with ".." in it.
    path = MakeAbsoluteFilePath(path);
    if (path.empty()) return false;
  }
  *result = path;

  AutoLock scoped_lock(path_data->lock);
  // The first answer stays, even if another thread computed one meanwhile.
  if (!path_data->cache_disabled) *result = path_data->cache.emplace(key, path).first->second;
  return true;
}

// static
FilePath PathService::CheckedGet(int key) {
  FilePath path;
  CHECK(Get(key, &path)) << "Failed to get the path for " << key;
  return path;
}

// static
bool PathService::Override(int key, const FilePath& path) {
  return OverrideAndCreateIfNeeded(key, path, /*is_absolute=*/false, /*create=*/true);
}

// static
bool PathService::OverrideAndCreateIfNeeded(int key,
                                            const FilePath& path,
                                            bool is_absolute,
                                            bool create) {
  PathData* path_data = GetPathData();
  CHECK(key > DIR_CURRENT) << "DIR_CURRENT cannot be overridden";
  if (path.empty()) return false;

  FilePath file_path = path;
  // Create first: resolving to an absolute path needs the path to exist.
  if (create && !PathExists(file_path) && !CreateDirectory(file_path)) return false;
  if (!is_absolute) {
    file_path = MakeAbsoluteFilePath(file_path);
    if (file_path.empty()) return false;
  } else if (!file_path.IsAbsolute() || file_path.ReferencesParent()) {
    return false;
  }

  AutoLock scoped_lock(path_data->lock);
  // Cached answers may have been derived from the old value.
  path_data->cache.clear();
  path_data->overrides[key] = file_path;
  return true;
}

// static
bool PathService::RemoveOverrideForTests(int key) {
  PathData* path_data = GetPathData();
  AutoLock scoped_lock(path_data->lock);
  if (path_data->overrides.erase(key) == 0) return false;
  path_data->cache.clear();
  return true;
}

// static
bool PathService::IsOverriddenForTesting(int key) {
  PathData* path_data = GetPathData();
  AutoLock scoped_lock(path_data->lock);
  return path_data->overrides.count(key) != 0;
}

// static
void PathService::RegisterProvider(ProviderFunc func, int key_start, int key_end) {
  PathData* path_data = GetPathData();
  CHECK(func);
  CHECK(key_end > key_start) << "empty path key range";
  AutoLock scoped_lock(path_data->lock);
  for (const Provider& provider : path_data->providers) {
    CHECK(key_end <= provider.key_start || key_start >= provider.key_end)
        << "path provider collision: [" << key_start << ", " << key_end << ") overlaps ["
        << provider.key_start << ", " << provider.key_end << ")";
  }
  path_data->providers.push_back({func, key_start, key_end});
}

// static
void PathService::DisableCache() {
  PathData* path_data = GetPathData();
  AutoLock scoped_lock(path_data->lock);
  path_data->cache.clear();
  path_data->cache_disabled = true;
}

}  // namespace base
