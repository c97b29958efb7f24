// Copyright Orvo Studio authors.
#ifndef BASE_VALUES_H_
#define BASE_VALUES_H_

// `Value` is the in-memory form of JSON-like data: null, booleans, 32-bit
// integers, doubles, UTF-8 strings, binary blobs, dictionaries (`Value::Dict`,
// ordered by key) and lists (`Value::List`). It is what the JSON reader
// produces, what the JSON writer consumes, and what settings, session files
// and messages are built from.
//
// Guarantees:
//  - A Value owns everything it holds; copies are explicit (`Clone()`), moves
//    are cheap (no allocation) and leave the source valid but unspecified.
//  - Doubles are always finite: NaN and infinities cannot be written as JSON,
//    so storing one stores 0 instead (computations on outside numbers must not
//    bring the process down).
//  - `Get*()` on the wrong type is a bug of the caller and stops the process;
//    `GetIf*()` and the dictionary's `Find*()` answer "absent" instead, which
//    is the form to use for data that came from outside.
//  - A dictionary's values keep their address while other keys are added or
//    removed; a list's elements move when the list grows.
//  - Dictionary keys compare as bytes; iteration is in key order.
//  - Nesting is not limited here, but the JSON reader and writer refuse more
//    than 200 levels, and very deep values are slow to copy and compare.
//
// Threading: a Value is a plain value; it may move between sequences, and
// concurrent reads are safe; writes need external synchronisation.
//
//   base::Value::Dict dict;
//   dict.Set("name", "camera");
//   dict.SetByDottedPath("video.size.width", 1920);
//   if (std::optional<int> width = dict.FindIntByDottedPath("video.size.width")) ...

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/check_op.h"

namespace base {

class Value {
 public:
  using BlobStorage = std::vector<uint8_t>;

  // The order is part of the contract: values of different types compare by
  // this order.
  enum class Type : unsigned char {
    NONE = 0,
    BOOLEAN,
    INTEGER,
    DOUBLE,
    STRING,
    BINARY,
    DICT,
    LIST,
  };

  class List;

  // A dictionary of values ordered by key. Not copyable: use Clone().
  class Dict {
    using Storage = std::vector<std::pair<std::string, std::unique_ptr<Value>>>;

    // Iterates over (key, value) pairs; dereferencing yields a pair of
    // references, so `for (auto [key, value] : dict)` binds without copying.
    template <bool kIsConst>
    class Iterator {
      using StorageIterator =
          std::conditional_t<kIsConst, Storage::const_iterator, Storage::iterator>;
      using ValueRef = std::conditional_t<kIsConst, const Value&, Value&>;

     public:
      using iterator_category = std::bidirectional_iterator_tag;
      using value_type = std::pair<const std::string&, ValueRef>;
      using difference_type = std::ptrdiff_t;
      using reference = value_type;
      // `->` needs an object to point at; the pair of references is one.
      class pointer {
       public:
        explicit pointer(const reference& ref) : ref_(ref) {}
        const reference* operator->() const { return &ref_; }

       private:
        reference ref_;
      };

      Iterator() = default;
      explicit Iterator(StorageIterator it) : it_(it) {}
      // iterator -> const_iterator.
      template <bool kOtherConst>
      requires(kIsConst && !kOtherConst) Iterator(const Iterator<kOtherConst>& other)
          : it_(other.it_) {}

      reference operator*() const { return reference(it_->first, *it_->second); }
      pointer operator->() const { return pointer(**this); }
      Iterator& operator++() {
        ++it_;
        return *this;
      }
      Iterator operator++(int) {
        Iterator old = *this;
        ++it_;
        return old;
      }
      Iterator& operator--() {
        --it_;
        return *this;
      }
      Iterator operator--(int) {
        Iterator old = *this;
        --it_;
        return old;
      }
      friend bool operator==(const Iterator& a, const Iterator& b) { return a.it_ == b.it_; }

     private:
      friend class Dict;
      template <bool>
      friend class Iterator;
      StorageIterator it_{};
    };

   public:
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    Dict();
    Dict(Dict&&) noexcept;
    Dict& operator=(Dict&&) noexcept;
    Dict(const Dict&) = delete;
    Dict& operator=(const Dict&) = delete;
    ~Dict();

    bool empty() const { return storage_.empty(); }
    size_t size() const { return storage_.size(); }

    iterator begin() { return iterator(storage_.begin()); }
    const_iterator begin() const { return const_iterator(storage_.begin()); }
    const_iterator cbegin() const { return begin(); }
    iterator end() { return iterator(storage_.end()); }
    const_iterator end() const { return const_iterator(storage_.end()); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    bool contains(std::string_view key) const;
    void clear();
    // Removes the entry at `pos` and returns the iterator after it.
    iterator erase(iterator pos);
    iterator erase(const_iterator pos);

    Dict Clone() const;

    // Sets every key of `dictionary` here. Where both hold a dictionary under
    // the same key, the two are merged recursively; any other value replaces
    // the one here.
    void Merge(Dict dictionary);

    // The value under `key`, or null.
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);

    // The value under `key` when it has the asked type, else nothing.
    // FindDouble also answers an integer, converted.
    std::optional<bool> FindBool(std::string_view key) const;
    std::optional<int> FindInt(std::string_view key) const;
    std::optional<double> FindDouble(std::string_view key) const;
    const std::string* FindString(std::string_view key) const;
    std::string* FindString(std::string_view key);
    const BlobStorage* FindBlob(std::string_view key) const;
    const Dict* FindDict(std::string_view key) const;
    Dict* FindDict(std::string_view key);
    const List* FindList(std::string_view key) const;
    List* FindList(std::string_view key);

    // The dictionary (or list) under `key`, made empty first when the key is
    // missing or holds another type.
    Dict* EnsureDict(std::string_view key);
    List* EnsureList(std::string_view key);

    // Sets `key` to the value, replacing any value there, and returns the
    // stored value. The rvalue forms allow chaining on a temporary:
    //   Value::Dict().Set("x", 1).Set("y", 2)
    Value* Set(std::string_view key, Value&& value) &;
    Value* Set(std::string_view key, bool value) &;
    template <typename T>
    Value* Set(std::string_view, const T*) & = delete;  // Pointers would become bools.
    Value* Set(std::string_view key, int value) &;
    Value* Set(std::string_view key, double value) &;
    Value* Set(std::string_view key, std::string_view value) &;
    Value* Set(std::string_view key, std::u16string_view value) &;
    Value* Set(std::string_view key, const char* value) &;
    Value* Set(std::string_view key, const char16_t* value) &;
    Value* Set(std::string_view key, std::string&& value) &;
    Value* Set(std::string_view key, BlobStorage&& value) &;
    Value* Set(std::string_view key, Dict&& value) &;
    Value* Set(std::string_view key, List&& value) &;
    template <typename T>
    Dict&& Set(std::string_view key, T&& value) && {
      Set(key, std::forward<T>(value));
      return std::move(*this);
    }

    // Removes `key`; returns whether it was there.
    bool Remove(std::string_view key);
    // Removes `key` and returns its value.
    std::optional<Value> Extract(std::string_view key);

    // Dotted paths walk nested dictionaries: "a.b.c" is key "c" of the
    // dictionary under "b" of the dictionary under "a". Keys that themselves
    // contain '.' cannot be reached this way; use the plain forms.
    const Value* FindByDottedPath(std::string_view path) const;
    Value* FindByDottedPath(std::string_view path);
    std::optional<bool> FindBoolByDottedPath(std::string_view path) const;
    std::optional<int> FindIntByDottedPath(std::string_view path) const;
    std::optional<double> FindDoubleByDottedPath(std::string_view path) const;
    const std::string* FindStringByDottedPath(std::string_view path) const;
    std::string* FindStringByDottedPath(std::string_view path);
    const BlobStorage* FindBlobByDottedPath(std::string_view path) const;
    const Dict* FindDictByDottedPath(std::string_view path) const;
    Dict* FindDictByDottedPath(std::string_view path);
    const List* FindListByDottedPath(std::string_view path) const;
    List* FindListByDottedPath(std::string_view path);

    // Creates the missing dictionaries on the way. When a component on the
    // way exists and is not a dictionary, nothing changes and the answer is
    // null (an existing value is never replaced by a dictionary).
    Value* SetByDottedPath(std::string_view path, Value&& value) &;
    Value* SetByDottedPath(std::string_view path, bool value) &;
    template <typename T>
    Value* SetByDottedPath(std::string_view, const T*) & = delete;
    Value* SetByDottedPath(std::string_view path, int value) &;
    Value* SetByDottedPath(std::string_view path, double value) &;
    Value* SetByDottedPath(std::string_view path, std::string_view value) &;
    Value* SetByDottedPath(std::string_view path, std::u16string_view value) &;
    Value* SetByDottedPath(std::string_view path, const char* value) &;
    Value* SetByDottedPath(std::string_view path, const char16_t* value) &;
    Value* SetByDottedPath(std::string_view path, std::string&& value) &;
    Value* SetByDottedPath(std::string_view path, BlobStorage&& value) &;
    Value* SetByDottedPath(std::string_view path, Dict&& value) &;
    Value* SetByDottedPath(std::string_view path, List&& value) &;
    template <typename T>
    Dict&& SetByDottedPath(std::string_view path, T&& value) && {
      SetByDottedPath(path, std::forward<T>(value));
      return std::move(*this);
    }

    // Removes the value at `path`; dictionaries on the way that become empty
    // are removed too.
    bool RemoveByDottedPath(std::string_view path);
    std::optional<Value> ExtractByDottedPath(std::string_view path);

    size_t EstimateMemoryUsage() const;
    // Pretty-printed JSON, for logs and test failures.
    std::string DebugString() const;

    friend bool operator==(const Dict& a, const Dict& b);
    friend bool operator<(const Dict& a, const Dict& b);
    friend bool operator>(const Dict& a, const Dict& b) { return b < a; }
    friend bool operator<=(const Dict& a, const Dict& b) { return !(b < a); }
    friend bool operator>=(const Dict& a, const Dict& b) { return !(a < b); }

   private:
    Storage::iterator LowerBound(std::string_view key);
    Storage::const_iterator LowerBound(std::string_view key) const;

    Storage storage_;
  };

  // A list of values. Not copyable: use Clone().
  class List {
    using Storage = std::vector<Value>;

   public:
    using value_type = Value;
    using iterator = Storage::iterator;
    using const_iterator = Storage::const_iterator;
    using reverse_iterator = Storage::reverse_iterator;
    using const_reverse_iterator = Storage::const_reverse_iterator;

    static List with_capacity(size_t capacity);

    List();
    List(List&&) noexcept;
    List& operator=(List&&) noexcept;
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List();

    bool empty() const { return storage_.empty(); }
    size_t size() const { return storage_.size(); }

    iterator begin() { return storage_.begin(); }
    const_iterator begin() const { return storage_.begin(); }
    const_iterator cbegin() const { return storage_.cbegin(); }
    iterator end() { return storage_.end(); }
    const_iterator end() const { return storage_.end(); }
    const_iterator cend() const { return storage_.cend(); }
    reverse_iterator rbegin() { return storage_.rbegin(); }
    const_reverse_iterator rbegin() const { return storage_.rbegin(); }
    reverse_iterator rend() { return storage_.rend(); }
    const_reverse_iterator rend() const { return storage_.rend(); }

    // On an empty list these are bugs of the caller and stop the process.
    const Value& front() const;
    Value& front();
    const Value& back() const;
    Value& back();

    void reserve(size_t capacity);
    void resize(size_t new_size);

    // An index out of range is a bug of the caller and stops the process.
    const Value& operator[](size_t index) const;
    Value& operator[](size_t index);

    // Whether an element equals `value` (a Value, or a bool, int, double,
    // string, blob, Dict or List compared as the Value it would make).
    template <typename T>
    bool contains(const T& value) const {
      return std::find_if(storage_.begin(), storage_.end(),
                          [&](const Value& element) { return element == value; }) != storage_.end();
    }

    void clear();
    iterator erase(iterator pos);
    const_iterator erase(const_iterator pos);
    iterator erase(iterator first, iterator last);
    const_iterator erase(const_iterator first, const_iterator last);

    List Clone() const;

    void Append(Value&& value) &;
    void Append(bool value) &;
    template <typename T>
    void Append(const T*) & = delete;  // Pointers would become bools.
    void Append(int value) &;
    void Append(double value) &;
    void Append(std::string_view value) &;
    void Append(std::u16string_view value) &;
    void Append(const char* value) &;
    void Append(const char16_t* value) &;
    void Append(std::string&& value) &;
    void Append(BlobStorage&& value) &;
    void Append(Dict&& value) &;
    void Append(List&& value) &;
    template <typename T>
    List&& Append(T&& value) && {
      Append(std::forward<T>(value));
      return std::move(*this);
    }

    // Inserts before `pos` and returns the iterator to the new element.
    iterator Insert(const_iterator pos, Value&& value);

    // Removes the elements equal to `value` (or for which `pred` holds) and
    // returns how many were removed.
    size_t EraseValue(const Value& value);
    template <typename Predicate>
    size_t EraseIf(Predicate pred) {
      return std::erase_if(storage_, pred);
    }

    size_t EstimateMemoryUsage() const;
    std::string DebugString() const;

    friend bool operator==(const List& a, const List& b);
    friend bool operator<(const List& a, const List& b);
    friend bool operator>(const List& a, const List& b) { return b < a; }
    friend bool operator<=(const List& a, const List& b) { return !(b < a); }
    friend bool operator>=(const List& a, const List& b) { return !(a < b); }

   private:
    explicit List(Storage storage);

    Storage storage_;
  };

  // The kit's names of the types: "null", "boolean", "integer", "double",
  // "string", "binary", "dictionary", "list".
  static const char* GetTypeName(Type type);

  Value() noexcept;
  Value(Value&&) noexcept;
  Value& operator=(Value&&) noexcept;
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  ~Value();

  // A default value of the type: false, 0, 0.0, "", empty blob, dict or list.
  explicit Value(Type type);
  explicit Value(bool value);
  // Without this a pointer would silently become a bool.
  Value(const void*) = delete;
  explicit Value(int value);
  explicit Value(double value);
  explicit Value(std::string_view value);
  explicit Value(std::u16string_view value);
  explicit Value(const char* value);
  explicit Value(const char16_t* value);
  explicit Value(std::string&& value) noexcept;
  explicit Value(const std::vector<char>& value);
  explicit Value(std::span<const uint8_t> value);
  explicit Value(BlobStorage&& value) noexcept;
  explicit Value(Dict&& value) noexcept;
  explicit Value(List&& value) noexcept;

  Value Clone() const;

  Type type() const { return static_cast<Type>(data_.index()); }

  bool is_none() const { return type() == Type::NONE; }
  bool is_bool() const { return type() == Type::BOOLEAN; }
  bool is_int() const { return type() == Type::INTEGER; }
  bool is_double() const { return type() == Type::DOUBLE; }
  bool is_string() const { return type() == Type::STRING; }
  bool is_blob() const { return type() == Type::BINARY; }
  bool is_dict() const { return type() == Type::DICT; }
  bool is_list() const { return type() == Type::LIST; }

  // The content when the type matches, else nothing. GetIfDouble also answers
  // an integer, converted.
  std::optional<bool> GetIfBool() const;
  std::optional<int> GetIfInt() const;
  std::optional<double> GetIfDouble() const;
  const std::string* GetIfString() const;
  std::string* GetIfString();
  const BlobStorage* GetIfBlob() const;
  const Dict* GetIfDict() const;
  Dict* GetIfDict();
  const List* GetIfList() const;
  List* GetIfList();

  // The content; the wrong type stops the process. GetDouble also accepts an
  // integer.
  bool GetBool() const;
  int GetInt() const;
  double GetDouble() const;
  const std::string& GetString() const;
  std::string& GetString();
  const BlobStorage& GetBlob() const;
  const Dict& GetDict() const;
  Dict& GetDict();
  const List& GetList() const;
  List& GetList();

  // Moves the content out; the wrong type stops the process.
  std::string TakeString() &&;
  BlobStorage TakeBlob() &&;
  Dict TakeDict() &&;
  List TakeList() &&;

  size_t EstimateMemoryUsage() const;
  // Pretty-printed JSON, for logs and test failures.
  std::string DebugString() const;

  // Values of different types differ (1 is not 1.0) and order by Type.
  friend bool operator==(const Value& a, const Value& b);
  friend bool operator<(const Value& a, const Value& b);
  friend bool operator>(const Value& a, const Value& b) { return b < a; }
  friend bool operator<=(const Value& a, const Value& b) { return !(b < a); }
  friend bool operator>=(const Value& a, const Value& b) { return !(a < b); }

  // Comparisons with what a Value would hold, without building one.
  friend bool operator==(const Value& a, bool b) { return a.is_bool() && a.GetBool() == b; }
  friend bool operator==(const Value& a, int b) { return a.is_int() && a.GetInt() == b; }
  friend bool operator==(const Value& a, double b) { return a.is_double() && a.GetDouble() == b; }
  friend bool operator==(const Value& a, std::string_view b) {
    return a.is_string() && a.GetString() == b;
  }
  friend bool operator==(const Value& a, const char* b) { return a == std::string_view(b); }
  friend bool operator==(const Value& a, const BlobStorage& b) {
    return a.is_blob() && a.GetBlob() == b;
  }
  friend bool operator==(const Value& a, const Dict& b) { return a.is_dict() && a.GetDict() == b; }
  friend bool operator==(const Value& a, const List& b) { return a.is_list() && a.GetList() == b; }

 private:
  // The alternatives are in Type order: type() is the index.
  std::variant<std::monostate, bool, int, double, std::string, BlobStorage, Dict, List> data_;
};

// The newer spellings of the nested types.
using DictValue = Value::Dict;
using ListValue = Value::List;

// A read-only view of a Value or of something that could be one, so that the
// JSON writer can take a Dict, a List or a plain number without copying it
// into a Value. The viewed object must outlive the view.
class ValueView {
 public:
  ValueView() = default;
  ValueView(bool value) : data_(value) {}
  ValueView(const void*) = delete;
  ValueView(int value) : data_(value) {}
  ValueView(double value) : data_(value) {}
  ValueView(std::string_view value) : data_(value) {}
  ValueView(const char* value) : ValueView(std::string_view(value)) {}
  ValueView(const std::string& value) : ValueView(std::string_view(value)) {}
  ValueView(const Value::BlobStorage& value) : data_(&value) {}
  ValueView(const Value::Dict& value) : data_(&value) {}
  ValueView(const Value::List& value) : data_(&value) {}
  ValueView(const Value& value);

  // Calls `visitor` with the viewed content: std::monostate, bool, int,
  // double, std::string_view, or a reference to the blob, Dict or List.
  template <typename Visitor>
  decltype(auto) Visit(Visitor&& visitor) const {
    return std::visit(
        [&](const auto& content) -> decltype(auto) {
          using T = std::decay_t<decltype(content)>;
          if constexpr (std::is_pointer_v<T>) {
            return visitor(*content);
          } else {
            return visitor(content);
          }
        },
        data_);
  }

  Value ToValue() const;

 private:
  std::variant<std::monostate,
               bool,
               int,
               double,
               std::string_view,
               const Value::BlobStorage*,
               const Value::Dict*,
               const Value::List*>
      data_;
};

std::ostream& operator<<(std::ostream& out, const Value& value);
std::ostream& operator<<(std::ostream& out, const Value::Dict& dict);
std::ostream& operator<<(std::ostream& out, const Value::List& list);
std::ostream& operator<<(std::ostream& out, Value::Type type);

}  // namespace base

#endif  // BASE_VALUES_H_
