// Copyright Orvo Studio authors.
#ifndef BASE_FILES_FILE_PATH_H_
#define BASE_FILES_FILE_PATH_H_

// A path on the local file system, kept as the native byte string (POSIX:
// bytes, '/' as the only separator). FilePath only manipulates text: it never
// touches the disk, resolves links or collapses ".." (see file_util.h for
// that). It makes no claim that the bytes are UTF-8.
//
// Guarantees: the stored value never contains a NUL byte (anything from the
// first NUL on is dropped, so a path cannot be smuggled past a C API). A
// leading "//" is kept as given, as POSIX allows it to mean something of its
// own; three or more leading separators count as one.
//
// Threading: a value type; distinct objects may be used on distinct threads.
//
//   base::FilePath dir(FILE_PATH_LITERAL("/var/data"));
//   base::FilePath log = dir.Append("logs").AppendASCII("app.log");
//   log.Extension();   // ".log"
//   log.DirName();     // "/var/data/logs"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#define FILE_PATH_LITERAL(x) x
#define PRFilePath "s"

namespace base {

class FilePath {
 public:
  using StringType = std::string;
  using StringViewType = std::string_view;
  using CharType = StringType::value_type;

  // Every character that separates components; the first is the one used
  // when joining.
  static constexpr CharType kSeparators[] = FILE_PATH_LITERAL("/");
  static constexpr size_t kSeparatorsLength = std::size(kSeparators);
  static constexpr CharType kCurrentDirectory[] = FILE_PATH_LITERAL(".");
  static constexpr CharType kParentDirectory[] = FILE_PATH_LITERAL("..");
  static constexpr CharType kExtensionSeparator = FILE_PATH_LITERAL('.');

  FilePath();
  FilePath(const FilePath& that);
  explicit FilePath(StringViewType path);
  ~FilePath();
  FilePath& operator=(const FilePath& that);
  FilePath(FilePath&& that) noexcept;
  FilePath& operator=(FilePath&& that) noexcept;

  bool operator==(const FilePath& that) const { return path_ == that.path_; }
  bool operator!=(const FilePath& that) const { return path_ != that.path_; }
  bool operator<(const FilePath& that) const { return path_ < that.path_; }

  const StringType& value() const { return path_; }
  bool empty() const { return path_.empty(); }
  void clear() { path_.clear(); }

  static bool IsSeparator(CharType character);

  // Components, root first: "/a/b" gives {"/", "a", "b"}; "a/b" gives
  // {"a", "b"}. Repeated separators give no empty components.
  std::vector<StringType> GetComponents() const;

  // True when this path is a proper ancestor of `child`, compared component
  // by component and textually (no ".." is resolved).
  bool IsParent(const FilePath& child) const;

  // When this is a proper ancestor of `child`, appends to `*path` the
  // components of `child` below it and returns true; otherwise returns false
  // and leaves `*path` alone. `path` may be null to ask only.
  bool AppendRelativePath(const FilePath& child, FilePath* path) const;

  // The directory part: "/a/b" -> "/a", "/a" -> "/", "a" -> ".", "" -> ".".
  // Trailing separators are ignored ("a/b/" -> "a").
  [[nodiscard]] FilePath DirName() const;

  // The last component: "/a/b" -> "b", "a/" -> "a", "/" -> "/", "" -> "".
  [[nodiscard]] FilePath BaseName() const;

  // The extension of the last component with its leading dot, or empty.
  // Extension() keeps common two-part extensions together ("x.tar.gz" ->
  // ".tar.gz"); FinalExtension() never does (".gz"). "." and ".." have none.
  [[nodiscard]] StringType Extension() const;
  [[nodiscard]] StringType FinalExtension() const;

  // This path without Extension() / FinalExtension().
  [[nodiscard]] FilePath RemoveExtension() const;
  [[nodiscard]] FilePath RemoveFinalExtension() const;

  // "a/b.txt" + "_x" -> "a/b_x.txt". Empty result for "", "." or "..".
  [[nodiscard]] FilePath InsertBeforeExtension(StringViewType suffix) const;
  [[nodiscard]] FilePath InsertBeforeExtensionASCII(std::string_view suffix) const;

  // Adds `extension` (with or without its dot) after any existing one.
  // Empty result for "", "." or ".." as the last component.
  [[nodiscard]] FilePath AddExtension(StringViewType extension) const;
  [[nodiscard]] FilePath AddExtensionASCII(std::string_view extension) const;

  // Replaces Extension() with `extension`; an empty `extension` (or ".")
  // removes it. Empty result for "", "." or ".." as the last component.
  [[nodiscard]] FilePath ReplaceExtension(StringViewType extension) const;

  // Whether Extension() / FinalExtension() equals `extension`, ignoring
  // ASCII case.
  bool MatchesExtension(StringViewType extension) const;
  bool MatchesFinalExtension(StringViewType extension) const;

  // Joins `component`, which must be relative (an absolute component is a
  // bug in the caller). Appending to "." gives `component` itself; trailing
  // separators of this path are dropped first.
  [[nodiscard]] FilePath Append(StringViewType component) const;
  [[nodiscard]] FilePath Append(const FilePath& component) const;
  // As Append, for text known to be ASCII (checked in debug builds).
  [[nodiscard]] FilePath AppendASCII(std::string_view component) const;

  bool IsAbsolute() const;
  // True for paths that are not absolute, including "".
  bool IsRelative() const { return !IsAbsolute(); }

  bool EndsWithSeparator() const;
  [[nodiscard]] FilePath AsEndingWithSeparator() const;
  [[nodiscard]] FilePath StripTrailingSeparators() const;

  // True when any component is exactly "..".
  bool ReferencesParent() const;

  // POSIX has one separator: returns a copy.
  [[nodiscard]] FilePath NormalizePathSeparators() const { return *this; }

  // The bytes as text, assuming UTF-8 (no conversion on POSIX; "Unsafe"
  // because nothing checks that they are valid UTF-8).
  std::string AsUTF8Unsafe() const { return path_; }
  static FilePath FromUTF8Unsafe(std::string_view utf8);
  // The value when it is pure ASCII, otherwise an empty string.
  std::string MaybeAsASCII() const;
  static FilePath FromASCII(std::string_view ascii);

 private:
  // Drops trailing separators, keeping a root of "/" or "//".
  void StripTrailingSeparatorsInternal();

  StringType path_;
};

std::ostream& operator<<(std::ostream& out, const FilePath& file_path);

}  // namespace base

template <>
struct std::hash<base::FilePath> {
  size_t operator()(const base::FilePath& path) const noexcept {
    return std::hash<base::FilePath::StringType>()(path.value());
  }
};

#endif  // BASE_FILES_FILE_PATH_H_
