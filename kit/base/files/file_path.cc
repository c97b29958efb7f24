// Copyright Orvo Studio authors.
#include "base/files/file_path.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "base/check.h"

namespace base {

namespace {

using StringType = FilePath::StringType;
using StringViewType = FilePath::StringViewType;

constexpr StringType::size_type npos = StringType::npos;

// Second parts that make a two-part extension whatever the first part is
// ("x.tar.gz", "x.user.js"), and last parts that do so when the first part is
// short ("x.1.gz" but not "x.very-long-name.gz").
constexpr std::array<StringViewType, 6> kCommonDoubleExtensions = {"gz", "xz", "bz2",
                                                                  "z",  "bz", "user.js"};
constexpr std::array<StringViewType, 5> kCommonDoubleExtensionSuffixes = {"gz", "xz", "bz2",
                                                                         "z", "bz"};
// A first part of up to this many characters joins a suffix above.
constexpr StringType::size_type kMaxShortFirstPart = 4;

bool EqualsASCIIIgnoreCase(StringViewType a, StringViewType b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsEmptyOrSpecialCase(const StringType& path) {
  return path.empty() || path == FilePath::kCurrentDirectory ||
         path == FilePath::kParentDirectory;
}

bool AreAllSeparators(const StringType& input) {
  return std::all_of(input.begin(), input.end(), FilePath::IsSeparator);
}

bool IsStringASCII(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Position of the last dot of `path` (a base name), or npos when there is
// none or the name is "." or "..".
StringType::size_type FinalExtensionSeparatorPosition(const StringType& path) {
  if (path == FilePath::kCurrentDirectory || path == FilePath::kParentDirectory) return npos;
  return path.rfind(FilePath::kExtensionSeparator);
}

// As above, but moves back to the first dot of a common two-part extension.
StringType::size_type ExtensionSeparatorPosition(const StringType& path) {
  const StringType::size_type last_dot = FinalExtensionSeparatorPosition(path);
  if (last_dot == npos || last_dot == 0) return last_dot;

  const StringType::size_type penultimate_dot = path.rfind(FilePath::kExtensionSeparator,
                                                           last_dot - 1);
  const StringType::size_type last_separator =
      path.find_last_of(FilePath::kSeparators, last_dot - 1);
  if (penultimate_dot == npos ||
      (last_separator != npos && penultimate_dot < last_separator)) {
    return last_dot;
  }

  const StringViewType both = StringViewType(path).substr(penultimate_dot + 1);
  for (StringViewType extension : kCommonDoubleExtensions) {
    if (EqualsASCIIIgnoreCase(both, extension)) return penultimate_dot;
  }

  const StringViewType last = StringViewType(path).substr(last_dot + 1);
  for (StringViewType suffix : kCommonDoubleExtensionSuffixes) {
    if (EqualsASCIIIgnoreCase(last, suffix)) {
      const StringType::size_type first_part_length = last_dot - penultimate_dot - 1;
      if (first_part_length > 0 && first_part_length <= kMaxShortFirstPart) {
        return penultimate_dot;
      }
    }
  }
  return last_dot;
}

// Number of separators at the start of `path` that form its root: 0, 1 or 2
// (POSIX leaves the meaning of exactly two to the system; three or more are
// one).
StringType::size_type RootLength(const StringType& path) {
  StringType::size_type leading = 0;
  while (leading < path.size() && FilePath::IsSeparator(path[leading])) ++leading;
  if (leading == 2) return 2;
  return leading == 0 ? 0 : 1;
}

}  // namespace

FilePath::FilePath() = default;
FilePath::FilePath(const FilePath& that) = default;
FilePath::FilePath(FilePath&& that) noexcept = default;
FilePath::~FilePath() = default;
FilePath& FilePath::operator=(const FilePath& that) = default;
FilePath& FilePath::operator=(FilePath&& that) noexcept = default;

FilePath::FilePath(StringViewType path) : path_(path) {
  const StringType::size_type nul_pos = path_.find(FILE_PATH_LITERAL('\0'));
  if (nul_pos != npos) path_.erase(nul_pos);
}

// static
bool FilePath::IsSeparator(CharType character) {
  for (size_t i = 0; i < kSeparatorsLength - 1; ++i) {
    if (character == kSeparators[i]) return true;
  }
  return false;
}

std::vector<FilePath::StringType> FilePath::GetComponents() const {
  std::vector<StringType> components;
  if (path_.empty()) return components;

  FilePath current = *this;
  FilePath dir = current.DirName();
  while (current != dir) {
    FilePath base = current.BaseName();
    if (!AreAllSeparators(base.value())) components.push_back(base.value());
    current = dir;
    dir = current.DirName();
  }
  // `current` is now the root ("/" or "//") or ".", which is no component.
  if (!current.path_.empty() && current.path_ != kCurrentDirectory) {
    components.push_back(current.path_);
  }
  std::reverse(components.begin(), components.end());
  return components;
}

bool FilePath::IsParent(const FilePath& child) const {
  return AppendRelativePath(child, nullptr);
}

bool FilePath::AppendRelativePath(const FilePath& child, FilePath* path) const {
  const std::vector<StringType> parent_components = GetComponents();
  const std::vector<StringType> child_components = child.GetComponents();
  if (parent_components.empty() || parent_components.size() >= child_components.size()) {
    return false;
  }
  if (!std::equal(parent_components.begin(), parent_components.end(),
                  child_components.begin())) {
    return false;
  }
  if (path) {
    for (size_t i = parent_components.size(); i < child_components.size(); ++i) {
      *path = path->Append(child_components[i]);
    }
  }
  return true;
}

FilePath FilePath::DirName() const {
  FilePath new_path(*this);
  new_path.StripTrailingSeparatorsInternal();

  const StringType::size_type root_length = RootLength(new_path.path_);
  if (root_length == new_path.path_.size() && root_length > 0) return new_path;  // A root.

  const StringType::size_type last_separator = new_path.path_.find_last_of(kSeparators);
  if (last_separator == npos) {
    new_path.path_ = kCurrentDirectory;
  } else if (last_separator < root_length ||
             AreAllSeparators(new_path.path_.substr(0, last_separator + 1))) {
    // The parent is the root itself ("/a" -> "/", "//a" -> "//").
    new_path.path_.resize(root_length);
  } else {
    new_path.path_.resize(last_separator);
    new_path.StripTrailingSeparatorsInternal();
  }
  return new_path;
}

FilePath FilePath::BaseName() const {
  FilePath new_path(*this);
  new_path.StripTrailingSeparatorsInternal();
  if (AreAllSeparators(new_path.path_)) return new_path;  // "", "/" or "//".

  const StringType::size_type last_separator = new_path.path_.find_last_of(kSeparators);
  if (last_separator != npos) new_path.path_.erase(0, last_separator + 1);
  return new_path;
}

FilePath::StringType FilePath::Extension() const {
  const FilePath base(BaseName());
  const StringType::size_type dot = ExtensionSeparatorPosition(base.path_);
  if (dot == npos) return StringType();
  return base.path_.substr(dot);
}

FilePath::StringType FilePath::FinalExtension() const {
  const FilePath base(BaseName());
  const StringType::size_type dot = FinalExtensionSeparatorPosition(base.path_);
  if (dot == npos) return StringType();
  return base.path_.substr(dot);
}

FilePath FilePath::RemoveExtension() const {
  const StringType extension = Extension();
  if (extension.empty()) return *this;
  // The extension is a suffix of the base name, which ends the path once
  // trailing separators are gone.
  FilePath stripped = StripTrailingSeparators();
  stripped.path_.resize(stripped.path_.size() - extension.size());
  return stripped;
}

FilePath FilePath::RemoveFinalExtension() const {
  const StringType extension = FinalExtension();
  if (extension.empty()) return *this;
  FilePath stripped = StripTrailingSeparators();
  stripped.path_.resize(stripped.path_.size() - extension.size());
  return stripped;
}

FilePath FilePath::InsertBeforeExtension(StringViewType suffix) const {
  if (suffix.empty()) return FilePath(*this);
  if (IsEmptyOrSpecialCase(BaseName().value())) return FilePath();

  StringType result = RemoveExtension().value();
  result.append(suffix);
  result.append(Extension());
  return FilePath(result);
}

FilePath FilePath::InsertBeforeExtensionASCII(std::string_view suffix) const {
  DCHECK(IsStringASCII(suffix));
  return InsertBeforeExtension(suffix);
}

FilePath FilePath::AddExtension(StringViewType extension) const {
  if (IsEmptyOrSpecialCase(BaseName().value())) return FilePath();
  if (extension.empty() ||
      (extension.size() == 1 && extension[0] == kExtensionSeparator)) {
    return FilePath(*this);
  }

  StringType result = StripTrailingSeparators().path_;
  if (extension[0] != kExtensionSeparator && result.back() != kExtensionSeparator) {
    result.push_back(kExtensionSeparator);
  }
  result.append(extension);
  return FilePath(result);
}

FilePath FilePath::AddExtensionASCII(std::string_view extension) const {
  DCHECK(IsStringASCII(extension));
  return AddExtension(extension);
}

FilePath FilePath::ReplaceExtension(StringViewType extension) const {
  if (IsEmptyOrSpecialCase(BaseName().value())) return FilePath();

  const FilePath no_extension = RemoveExtension();
  if (extension.empty() ||
      (extension.size() == 1 && extension[0] == kExtensionSeparator)) {
    return no_extension;
  }

  StringType result = no_extension.value();
  if (extension[0] != kExtensionSeparator) result.push_back(kExtensionSeparator);
  result.append(extension);
  return FilePath(result);
}

bool FilePath::MatchesExtension(StringViewType extension) const {
  return EqualsASCIIIgnoreCase(Extension(), extension);
}

bool FilePath::MatchesFinalExtension(StringViewType extension) const {
  return EqualsASCIIIgnoreCase(FinalExtension(), extension);
}

FilePath FilePath::Append(StringViewType component) const {
  StringViewType appended = component;
  const StringViewType::size_type nul_pos = component.find(FILE_PATH_LITERAL('\0'));
  if (nul_pos != npos) appended = component.substr(0, nul_pos);

  DCHECK(!FilePath(appended).IsAbsolute()) << "Append() of an absolute path: " << appended;

  if (path_ == kCurrentDirectory && !appended.empty()) return FilePath(appended);

  FilePath new_path(*this);
  new_path.StripTrailingSeparatorsInternal();
  if (!appended.empty() && !new_path.path_.empty() && !IsSeparator(new_path.path_.back())) {
    new_path.path_.push_back(kSeparators[0]);
  }
  new_path.path_.append(appended);
  return new_path;
}

FilePath FilePath::Append(const FilePath& component) const {
  return Append(StringViewType(component.value()));
}

FilePath FilePath::AppendASCII(std::string_view component) const {
  DCHECK(IsStringASCII(component));
  return Append(component);
}

bool FilePath::IsAbsolute() const {
  return !path_.empty() && IsSeparator(path_[0]);
}

bool FilePath::EndsWithSeparator() const {
  return !path_.empty() && IsSeparator(path_.back());
}

FilePath FilePath::AsEndingWithSeparator() const {
  if (EndsWithSeparator() || path_.empty()) return *this;
  StringType with_separator = path_;
  with_separator.push_back(kSeparators[0]);
  return FilePath(with_separator);
}

FilePath FilePath::StripTrailingSeparators() const {
  FilePath new_path(*this);
  new_path.StripTrailingSeparatorsInternal();
  return new_path;
}

bool FilePath::ReferencesParent() const {
  if (path_.find(kParentDirectory) == npos) return false;
  const std::vector<StringType> components = GetComponents();
  return std::find(components.begin(), components.end(), StringType(kParentDirectory)) !=
         components.end();
}

// static
FilePath FilePath::FromUTF8Unsafe(std::string_view utf8) {
  return FilePath(utf8);
}

std::string FilePath::MaybeAsASCII() const {
  return IsStringASCII(path_) ? path_ : std::string();
}

// static
FilePath FilePath::FromASCII(std::string_view ascii) {
  DCHECK(IsStringASCII(ascii));
  return FilePath(ascii);
}

void FilePath::StripTrailingSeparatorsInternal() {
  if (path_.empty()) return;
  if (AreAllSeparators(path_)) {
    path_.resize(RootLength(path_));
    return;
  }
  const StringType::size_type last_kept = path_.find_last_not_of(kSeparators);
  path_.resize(last_kept + 1);
}

std::ostream& operator<<(std::ostream& out, const FilePath& file_path) {
  return out << file_path.value();
}

}  // namespace base
