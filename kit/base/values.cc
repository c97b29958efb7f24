// Copyright Orvo Studio authors.
#include "base/values.h"

#include <cmath>
#include <ostream>

#include "base/check.h"
#include "base/json/json_writer.h"
#include "base/strings/utf_string_conversions.h"

namespace base {

namespace {

// JSON has no NaN or infinities: such a double would make every file it is
// written to unreadable, and it usually comes from arithmetic on outside
// numbers, so it is stored as 0 rather than stopping the process.
double SanitizeDouble(double value) {
  return std::isfinite(value) ? value : 0.0;
}

struct KeyLess {
  template <typename Entry>
  bool operator()(const Entry& entry, std::string_view key) const {
    return std::string_view(entry.first) < key;
  }
};

size_t StringHeapUsage(const std::string& s) {
  // Short strings live inside the object; beyond that the capacity (+1 for
  // the terminator) is on the heap.
  return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

}  // namespace

// ----- Value::Dict -----

Value::Dict::Dict() = default;
Value::Dict::Dict(Dict&&) noexcept = default;
Value::Dict& Value::Dict::operator=(Dict&&) noexcept = default;
Value::Dict::~Dict() = default;

Value::Dict::Storage::iterator Value::Dict::LowerBound(std::string_view key) {
  return std::lower_bound(storage_.begin(), storage_.end(), key, KeyLess());
}

Value::Dict::Storage::const_iterator Value::Dict::LowerBound(std::string_view key) const {
  return std::lower_bound(storage_.begin(), storage_.end(), key, KeyLess());
}

bool Value::Dict::contains(std::string_view key) const {
  return Find(key) != nullptr;
}

void Value::Dict::clear() {
  storage_.clear();
}

Value::Dict::iterator Value::Dict::erase(iterator pos) {
  return iterator(storage_.erase(pos.it_));
}

Value::Dict::iterator Value::Dict::erase(const_iterator pos) {
  return iterator(storage_.erase(pos.it_));
}

Value::Dict Value::Dict::Clone() const {
  Dict copy;
  copy.storage_.reserve(storage_.size());
  for (const auto& [key, value] : storage_) {
    copy.storage_.emplace_back(key, std::make_unique<Value>(value->Clone()));
  }
  return copy;
}

void Value::Dict::Merge(Dict dictionary) {
  for (auto& [key, value] : dictionary.storage_) {
    if (Dict* incoming = value->GetIfDict()) {
      if (Dict* existing = FindDict(key)) {
        existing->Merge(std::move(*incoming));
        continue;
      }
    }
    Set(key, std::move(*value));
  }
}

const Value* Value::Dict::Find(std::string_view key) const {
  auto it = LowerBound(key);
  return it != storage_.end() && it->first == key ? it->second.get() : nullptr;
}

Value* Value::Dict::Find(std::string_view key) {
  auto it = LowerBound(key);
  return it != storage_.end() && it->first == key ? it->second.get() : nullptr;
}

std::optional<bool> Value::Dict::FindBool(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfBool() : std::nullopt;
}

std::optional<int> Value::Dict::FindInt(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfInt() : std::nullopt;
}

std::optional<double> Value::Dict::FindDouble(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfDouble() : std::nullopt;
}

const std::string* Value::Dict::FindString(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfString() : nullptr;
}

std::string* Value::Dict::FindString(std::string_view key) {
  Value* value = Find(key);
  return value ? value->GetIfString() : nullptr;
}

const Value::BlobStorage* Value::Dict::FindBlob(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfBlob() : nullptr;
}

const Value::Dict* Value::Dict::FindDict(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfDict() : nullptr;
}

Value::Dict* Value::Dict::FindDict(std::string_view key) {
  Value* value = Find(key);
  return value ? value->GetIfDict() : nullptr;
}

const Value::List* Value::Dict::FindList(std::string_view key) const {
  const Value* value = Find(key);
  return value ? value->GetIfList() : nullptr;
}

Value::List* Value::Dict::FindList(std::string_view key) {
  Value* value = Find(key);
  return value ? value->GetIfList() : nullptr;
}

Value::Dict* Value::Dict::EnsureDict(std::string_view key) {
  if (Dict* dict = FindDict(key))
    return dict;
  return &Set(key, Dict())->GetDict();
}

Value::List* Value::Dict::EnsureList(std::string_view key) {
  if (List* list = FindList(key))
    return list;
  return &Set(key, List())->GetList();
}

Value* Value::Dict::Set(std::string_view key, Value&& value) & {
  // Appending in key order (what the JSON reader and most builders do) skips
  // the search and the shift.
  if (storage_.empty() || std::string_view(storage_.back().first) < key) {
    storage_.emplace_back(std::string(key), std::make_unique<Value>(std::move(value)));
    return storage_.back().second.get();
  }
  auto it = LowerBound(key);
  if (it != storage_.end() && it->first == key) {
    // Keep the slot, so pointers to the old value stay pointers to this key.
    *it->second = std::move(value);
    return it->second.get();
  }
  it = storage_.emplace(it, std::string(key), std::make_unique<Value>(std::move(value)));
  return it->second.get();
}

Value* Value::Dict::Set(std::string_view key, bool value) & {
  return Set(key, Value(value));
}
Value* Value::Dict::Set(std::string_view key, int value) & {
  return Set(key, Value(value));
}
Value* Value::Dict::Set(std::string_view key, double value) & {
  return Set(key, Value(value));
}
Value* Value::Dict::Set(std::string_view key, std::string_view value) & {
  return Set(key, Value(value));
}
Value* Value::Dict::Set(std::string_view key, std::u16string_view value) & {
  return Set(key, Value(value));
}
Value* Value::Dict::Set(std::string_view key, const char* value) & {
  return Set(key, Value(value));
}
Value* Value::Dict::Set(std::string_view key, const char16_t* value) & {
  return Set(key, Value(value));
}
Value* Value::Dict::Set(std::string_view key, std::string&& value) & {
  return Set(key, Value(std::move(value)));
}
Value* Value::Dict::Set(std::string_view key, BlobStorage&& value) & {
  return Set(key, Value(std::move(value)));
}
Value* Value::Dict::Set(std::string_view key, Dict&& value) & {
  return Set(key, Value(std::move(value)));
}
Value* Value::Dict::Set(std::string_view key, List&& value) & {
  return Set(key, Value(std::move(value)));
}

bool Value::Dict::Remove(std::string_view key) {
  auto it = LowerBound(key);
  if (it == storage_.end() || it->first != key)
    return false;
  storage_.erase(it);
  return true;
}

std::optional<Value> Value::Dict::Extract(std::string_view key) {
  auto it = LowerBound(key);
  if (it == storage_.end() || it->first != key)
    return std::nullopt;
  Value value = std::move(*it->second);
  storage_.erase(it);
  return value;
}

const Value* Value::Dict::FindByDottedPath(std::string_view path) const {
  const Dict* dict = this;
  size_t dot;
  while ((dot = path.find('.')) != std::string_view::npos) {
    dict = dict->FindDict(path.substr(0, dot));
    if (!dict)
      return nullptr;
    path.remove_prefix(dot + 1);
  }
  return dict->Find(path);
}

Value* Value::Dict::FindByDottedPath(std::string_view path) {
  return const_cast<Value*>(std::as_const(*this).FindByDottedPath(path));
}

std::optional<bool> Value::Dict::FindBoolByDottedPath(std::string_view path) const {
  const Value* value = FindByDottedPath(path);
  return value ? value->GetIfBool() : std::nullopt;
}

std::optional<int> Value::Dict::FindIntByDottedPath(std::string_view path) const {
  const Value* value = FindByDottedPath(path);
  return value ? value->GetIfInt() : std::nullopt;
}

std::optional<double> Value::Dict::FindDoubleByDottedPath(std::string_view path) const {
  const Value* value = FindByDottedPath(path);
  return value ? value->GetIfDouble() : std::nullopt;
}

const std::string* Value::Dict::FindStringByDottedPath(std::string_view path) const {
  const Value* value = FindByDottedPath(path);
  return value ? value->GetIfString() : nullptr;
}

std::string* Value::Dict::FindStringByDottedPath(std::string_view path) {
  Value* value = FindByDottedPath(path);
  return value ? value->GetIfString() : nullptr;
}

const Value::BlobStorage* Value::Dict::FindBlobByDottedPath(std::string_view path) const {
  const Value* value = FindByDottedPath(path);
  return value ? value->GetIfBlob() : nullptr;
}

const Value::Dict* Value::Dict::FindDictByDottedPath(std::string_view path) const {
  const Value* value = FindByDottedPath(path);
  return value ? value->GetIfDict() : nullptr;
}

Value::Dict* Value::Dict::FindDictByDottedPath(std::string_view path) {
  Value* value = FindByDottedPath(path);
  return value ? value->GetIfDict() : nullptr;
}

const Value::List* Value::Dict::FindListByDottedPath(std::string_view path) const {
  const Value* value = FindByDottedPath(path);
  return value ? value->GetIfList() : nullptr;
}

Value::List* Value::Dict::FindListByDottedPath(std::string_view path) {
  Value* value = FindByDottedPath(path);
  return value ? value->GetIfList() : nullptr;
}

Value* Value::Dict::SetByDottedPath(std::string_view path, Value&& value) & {
  // A refused path changes nothing: a non-dictionary can only be met before
  // the first dictionary is created, since everything below a new one is new.
  Dict* dict = this;
  size_t dot;
  while ((dot = path.find('.')) != std::string_view::npos) {
    const std::string_view key = path.substr(0, dot);
    Value* next = dict->Find(key);
    if (!next)
      next = dict->Set(key, Dict());
    dict = next->GetIfDict();
    if (!dict)
      return nullptr;
    path.remove_prefix(dot + 1);
  }
  return dict->Set(path, std::move(value));
}

Value* Value::Dict::SetByDottedPath(std::string_view path, bool value) & {
  return SetByDottedPath(path, Value(value));
}
Value* Value::Dict::SetByDottedPath(std::string_view path, int value) & {
  return SetByDottedPath(path, Value(value));
}
Value* Value::Dict::SetByDottedPath(std::string_view path, double value) & {
  return SetByDottedPath(path, Value(value));
}
Value* Value::Dict::SetByDottedPath(std::string_view path, std::string_view value) & {
  return SetByDottedPath(path, Value(value));
}
Value* Value::Dict::SetByDottedPath(std::string_view path, std::u16string_view value) & {
  return SetByDottedPath(path, Value(value));
}
Value* Value::Dict::SetByDottedPath(std::string_view path, const char* value) & {
  return SetByDottedPath(path, Value(value));
}
Value* Value::Dict::SetByDottedPath(std::string_view path, const char16_t* value) & {
  return SetByDottedPath(path, Value(value));
}
Value* Value::Dict::SetByDottedPath(std::string_view path, std::string&& value) & {
  return SetByDottedPath(path, Value(std::move(value)));
}
Value* Value::Dict::SetByDottedPath(std::string_view path, BlobStorage&& value) & {
  return SetByDottedPath(path, Value(std::move(value)));
}
Value* Value::Dict::SetByDottedPath(std::string_view path, Dict&& value) & {
  return SetByDottedPath(path, Value(std::move(value)));
}
Value* Value::Dict::SetByDottedPath(std::string_view path, List&& value) & {
  return SetByDottedPath(path, Value(std::move(value)));
}

bool Value::Dict::RemoveByDottedPath(std::string_view path) {
  return ExtractByDottedPath(path).has_value();
}

std::optional<Value> Value::Dict::ExtractByDottedPath(std::string_view path) {
  const size_t dot = path.find('.');
  if (dot == std::string_view::npos)
    return Extract(path);
  const std::string_view key = path.substr(0, dot);
  Dict* next = FindDict(key);
  if (!next)
    return std::nullopt;
  std::optional<Value> extracted = next->ExtractByDottedPath(path.substr(dot + 1));
  if (extracted && next->empty())
    Remove(key);
  return extracted;
}

size_t Value::Dict::EstimateMemoryUsage() const {
  size_t usage = storage_.capacity() * sizeof(Storage::value_type);
  for (const auto& [key, value] : storage_) {
    usage += StringHeapUsage(key) + sizeof(Value) + value->EstimateMemoryUsage();
  }
  return usage;
}

std::string Value::Dict::DebugString() const {
  return internal::WriteJsonForDebugging(*this);
}

bool operator==(const Value::Dict& a, const Value::Dict& b) {
  return std::equal(
      a.storage_.begin(), a.storage_.end(), b.storage_.begin(), b.storage_.end(),
      [](const auto& x, const auto& y) { return x.first == y.first && *x.second == *y.second; });
}

bool operator<(const Value::Dict& a, const Value::Dict& b) {
  return std::lexicographical_compare(a.storage_.begin(), a.storage_.end(), b.storage_.begin(),
                                      b.storage_.end(), [](const auto& x, const auto& y) {
                                        if (x.first != y.first)
                                          return x.first < y.first;
                                        return *x.second < *y.second;
                                      });
}

// ----- Value::List -----

Value::List Value::List::with_capacity(size_t capacity) {
  Storage storage;
  storage.reserve(capacity);
  return List(std::move(storage));
}

Value::List::List() = default;
Value::List::List(Storage storage) : storage_(std::move(storage)) {}
Value::List::List(List&&) noexcept = default;
Value::List& Value::List::operator=(List&&) noexcept = default;
Value::List::~List() = default;

const Value& Value::List::front() const {
  CHECK(!storage_.empty());
  return storage_.front();
}
Value& Value::List::front() {
  CHECK(!storage_.empty());
  return storage_.front();
}
const Value& Value::List::back() const {
  CHECK(!storage_.empty());
  return storage_.back();
}
Value& Value::List::back() {
  CHECK(!storage_.empty());
  return storage_.back();
}

void Value::List::reserve(size_t capacity) {
  storage_.reserve(capacity);
}

void Value::List::resize(size_t new_size) {
  storage_.resize(new_size);
}

const Value& Value::List::operator[](size_t index) const {
  CHECK_LT(index, storage_.size());
  return storage_[index];
}

Value& Value::List::operator[](size_t index) {
  CHECK_LT(index, storage_.size());
  return storage_[index];
}

void Value::List::clear() {
  storage_.clear();
}

Value::List::iterator Value::List::erase(iterator pos) {
  return storage_.erase(pos);
}
Value::List::const_iterator Value::List::erase(const_iterator pos) {
  return storage_.erase(pos);
}
Value::List::iterator Value::List::erase(iterator first, iterator last) {
  return storage_.erase(first, last);
}
Value::List::const_iterator Value::List::erase(const_iterator first, const_iterator last) {
  return storage_.erase(first, last);
}

Value::List Value::List::Clone() const {
  Storage copy;
  copy.reserve(storage_.size());
  for (const Value& value : storage_)
    copy.push_back(value.Clone());
  return List(std::move(copy));
}

void Value::List::Append(Value&& value) & {
  storage_.push_back(std::move(value));
}
void Value::List::Append(bool value) & {
  storage_.emplace_back(value);
}
void Value::List::Append(int value) & {
  storage_.emplace_back(value);
}
void Value::List::Append(double value) & {
  storage_.emplace_back(value);
}
void Value::List::Append(std::string_view value) & {
  storage_.emplace_back(value);
}
void Value::List::Append(std::u16string_view value) & {
  storage_.emplace_back(value);
}
void Value::List::Append(const char* value) & {
  storage_.emplace_back(value);
}
void Value::List::Append(const char16_t* value) & {
  storage_.emplace_back(value);
}
void Value::List::Append(std::string&& value) & {
  storage_.emplace_back(std::move(value));
}
void Value::List::Append(BlobStorage&& value) & {
  storage_.emplace_back(std::move(value));
}
void Value::List::Append(Dict&& value) & {
  storage_.emplace_back(std::move(value));
}
void Value::List::Append(List&& value) & {
  storage_.emplace_back(std::move(value));
}

Value::List::iterator Value::List::Insert(const_iterator pos, Value&& value) {
  return storage_.insert(pos, std::move(value));
}

size_t Value::List::EraseValue(const Value& value) {
  return std::erase(storage_, value);
}

size_t Value::List::EstimateMemoryUsage() const {
  size_t usage = storage_.capacity() * sizeof(Value);
  for (const Value& value : storage_)
    usage += value.EstimateMemoryUsage();
  return usage;
}

std::string Value::List::DebugString() const {
  return internal::WriteJsonForDebugging(*this);
}

bool operator==(const Value::List& a, const Value::List& b) {
  return a.storage_ == b.storage_;
}

bool operator<(const Value::List& a, const Value::List& b) {
  return std::lexicographical_compare(a.storage_.begin(), a.storage_.end(), b.storage_.begin(),
                                      b.storage_.end());
}

// ----- Value -----

const char* Value::GetTypeName(Type type) {
  switch (type) {
    case Type::NONE:
      return "null";
    case Type::BOOLEAN:
      return "boolean";
    case Type::INTEGER:
      return "integer";
    case Type::DOUBLE:
      return "double";
    case Type::STRING:
      return "string";
    case Type::BINARY:
      return "binary";
    case Type::DICT:
      return "dictionary";
    case Type::LIST:
      return "list";
  }
  NOTREACHED() << "type " << static_cast<int>(type);
  return "";
}

Value::Value() noexcept = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value::Value(Type type) {
  switch (type) {
    case Type::NONE:
      return;
    case Type::BOOLEAN:
      data_.emplace<bool>(false);
      return;
    case Type::INTEGER:
      data_.emplace<int>(0);
      return;
    case Type::DOUBLE:
      data_.emplace<double>(0.0);
      return;
    case Type::STRING:
      data_.emplace<std::string>();
      return;
    case Type::BINARY:
      data_.emplace<BlobStorage>();
      return;
    case Type::DICT:
      data_.emplace<Dict>();
      return;
    case Type::LIST:
      data_.emplace<List>();
      return;
  }
  NOTREACHED() << "type " << static_cast<int>(type);
}

Value::Value(bool value) : data_(value) {}
Value::Value(int value) : data_(value) {}
Value::Value(double value) : data_(SanitizeDouble(value)) {}
Value::Value(std::string_view value) : data_(std::string(value)) {}
Value::Value(std::u16string_view value) : data_(UTF16ToUTF8(value)) {}
Value::Value(const char* value) : Value(std::string_view(value)) {}
Value::Value(const char16_t* value) : Value(std::u16string_view(value)) {}
Value::Value(std::string&& value) noexcept : data_(std::move(value)) {}
Value::Value(const std::vector<char>& value)
    : data_(std::in_place_type<BlobStorage>, value.begin(), value.end()) {}
Value::Value(std::span<const uint8_t> value)
    : data_(std::in_place_type<BlobStorage>, value.begin(), value.end()) {}
Value::Value(BlobStorage&& value) noexcept : data_(std::move(value)) {}
Value::Value(Dict&& value) noexcept : data_(std::move(value)) {}
Value::Value(List&& value) noexcept : data_(std::move(value)) {}

Value Value::Clone() const {
  return std::visit(
      [](const auto& content) -> Value {
        using T = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return Value();
        } else if constexpr (std::is_same_v<T, Dict> || std::is_same_v<T, List>) {
          return Value(content.Clone());
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, BlobStorage>) {
          return Value(T(content));
        } else {
          return Value(content);
        }
      },
      data_);
}

std::optional<bool> Value::GetIfBool() const {
  return is_bool() ? std::optional<bool>(std::get<bool>(data_)) : std::nullopt;
}

std::optional<int> Value::GetIfInt() const {
  return is_int() ? std::optional<int>(std::get<int>(data_)) : std::nullopt;
}

std::optional<double> Value::GetIfDouble() const {
  if (is_double())
    return std::get<double>(data_);
  if (is_int())
    return static_cast<double>(std::get<int>(data_));
  return std::nullopt;
}

const std::string* Value::GetIfString() const {
  return std::get_if<std::string>(&data_);
}
std::string* Value::GetIfString() {
  return std::get_if<std::string>(&data_);
}
const Value::BlobStorage* Value::GetIfBlob() const {
  return std::get_if<BlobStorage>(&data_);
}
const Value::Dict* Value::GetIfDict() const {
  return std::get_if<Dict>(&data_);
}
Value::Dict* Value::GetIfDict() {
  return std::get_if<Dict>(&data_);
}
const Value::List* Value::GetIfList() const {
  return std::get_if<List>(&data_);
}
Value::List* Value::GetIfList() {
  return std::get_if<List>(&data_);
}

bool Value::GetBool() const {
  CHECK(is_bool()) << GetTypeName(type());
  return std::get<bool>(data_);
}

int Value::GetInt() const {
  CHECK(is_int()) << GetTypeName(type());
  return std::get<int>(data_);
}

double Value::GetDouble() const {
  if (is_double())
    return std::get<double>(data_);
  CHECK(is_int()) << GetTypeName(type());
  return static_cast<double>(std::get<int>(data_));
}

const std::string& Value::GetString() const {
  CHECK(is_string()) << GetTypeName(type());
  return std::get<std::string>(data_);
}

std::string& Value::GetString() {
  CHECK(is_string()) << GetTypeName(type());
  return std::get<std::string>(data_);
}

const Value::BlobStorage& Value::GetBlob() const {
  CHECK(is_blob()) << GetTypeName(type());
  return std::get<BlobStorage>(data_);
}

const Value::Dict& Value::GetDict() const {
  CHECK(is_dict()) << GetTypeName(type());
  return std::get<Dict>(data_);
}

Value::Dict& Value::GetDict() {
  CHECK(is_dict()) << GetTypeName(type());
  return std::get<Dict>(data_);
}

const Value::List& Value::GetList() const {
  CHECK(is_list()) << GetTypeName(type());
  return std::get<List>(data_);
}

Value::List& Value::GetList() {
  CHECK(is_list()) << GetTypeName(type());
  return std::get<List>(data_);
}

std::string Value::TakeString() && {
  return std::move(GetString());
}

Value::BlobStorage Value::TakeBlob() && {
  CHECK(is_blob()) << GetTypeName(type());
  return std::move(std::get<BlobStorage>(data_));
}

Value::Dict Value::TakeDict() && {
  return std::move(GetDict());
}

Value::List Value::TakeList() && {
  return std::move(GetList());
}

size_t Value::EstimateMemoryUsage() const {
  switch (type()) {
    case Type::STRING:
      return StringHeapUsage(std::get<std::string>(data_));
    case Type::BINARY:
      return std::get<BlobStorage>(data_).capacity();
    case Type::DICT:
      return std::get<Dict>(data_).EstimateMemoryUsage();
    case Type::LIST:
      return std::get<List>(data_).EstimateMemoryUsage();
    default:
      return 0;
  }
}

std::string Value::DebugString() const {
  return internal::WriteJsonForDebugging(*this);
}

bool operator==(const Value& a, const Value& b) {
  return a.data_ == b.data_;
}

bool operator<(const Value& a, const Value& b) {
  return a.data_ < b.data_;
}

// ----- ValueView -----

ValueView::ValueView(const Value& value) {
  switch (value.type()) {
    case Value::Type::NONE:
      return;
    case Value::Type::BOOLEAN:
      data_ = value.GetBool();
      return;
    case Value::Type::INTEGER:
      data_ = value.GetInt();
      return;
    case Value::Type::DOUBLE:
      data_ = value.GetDouble();
      return;
    case Value::Type::STRING:
      data_ = std::string_view(value.GetString());
      return;
    case Value::Type::BINARY:
      data_ = &value.GetBlob();
      return;
    case Value::Type::DICT:
      data_ = &value.GetDict();
      return;
    case Value::Type::LIST:
      data_ = &value.GetList();
      return;
  }
}

Value ValueView::ToValue() const {
  return Visit([](const auto& content) -> Value {
    using T = std::decay_t<decltype(content)>;
    if constexpr (std::is_same_v<T, std::monostate>) {
      return Value();
    } else if constexpr (std::is_same_v<T, Value::Dict> || std::is_same_v<T, Value::List>) {
      return Value(content.Clone());
    } else if constexpr (std::is_same_v<T, Value::BlobStorage>) {
      return Value(Value::BlobStorage(content));
    } else {
      return Value(content);
    }
  });
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
  return out << value.DebugString();
}

std::ostream& operator<<(std::ostream& out, const Value::Dict& dict) {
  return out << dict.DebugString();
}

std::ostream& operator<<(std::ostream& out, const Value::List& list) {
  return out << list.DebugString();
}

std::ostream& operator<<(std::ostream& out, Value::Type type) {
  return out << Value::GetTypeName(type);
}

}  // namespace base
