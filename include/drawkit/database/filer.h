#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/runtime/result.h>
#include <drawkit/runtime/string.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class OdCmEntityColor;
class OdCmTransparency;
class OdGeMatrix3d;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector2d;
class OdGeVector3d;

/// What one object filed. Ids travel beside the bytes, so that they can be translated and followed without knowing the
/// class.
struct OdDbFiledData {
  struct Reference {
    OdDbObjectId id;
    bool owned = false;
    bool operator==(const Reference&) const = default;
  };

  std::string bytes;
  std::vector<Reference> references;

  bool operator==(const OdDbFiledData&) const = default;
};

/// Carries the fields of one object to and from a file, the undo history or a copy. Reading past the end, or a count
/// that the rest of the data cannot hold, throws OdError(kDamagedFile).
///
/// A class files its base, then its version, then its fields. Most need no more than this:
///
///     void Fan::dwgOutFields(OdDbDwgFiler* filer) const {
///       Junction::dwgOutFields(filer);
///       filer->writeFields(kVersion, position_, guestIds_, name_);
///     }
///     OdResult Fan::dwgInFields(OdDbDwgFiler* filer) {
///       return filer->readFields(Junction::dwgInFields(filer), kVersion, position_, guestIds_, name_);
///     }
///
/// `write` and `read` take numbers, enumerations, texts, ids, points, vectors, matrices, colours, the standard vector
/// (OdArray too), array, map, pair and optional of these, and any struct that lists its fields:
///
///     static auto filedFields(auto& self) { return std::tie(self.width, self.height); }
///
/// Reading a list replaces it. An enumeration is not checked against its enumerators.
class DUCT_API OdDbDwgFiler {
 public:
  enum FilerType { kFileFiler, kUndoFiler, kCopyFiler, kDeepCloneFiler };

  /// Writing appends to `data`; reading starts at its beginning.
  explicit OdDbDwgFiler(FilerType type = kFileFiler, OdDbFiledData data = {}) : type_(type), data_(std::move(data)) {}

  FilerType filerType() const { return type_; }
  /// The fields go to, or come from, another object: a clone or a deep clone.
  bool isCopying() const { return type_ == kCopyFiler || type_ == kDeepCloneFiler; }

  const OdDbFiledData& data() const { return data_; }
  OdDbFiledData takeData();
  bool atEnd() const { return nextByte_ == data_.bytes.size() && nextReference_ == data_.references.size(); }
  /// Bytes and ids left to read. Every item of a list takes one at least, so no count that a class files in a form of
  /// its own may exceed it.
  std::size_t itemsLeft() const { return data_.bytes.size() - nextByte_ + data_.references.size() - nextReference_; }

  template <class... Fields>
  void write(const Fields&... fields) {
    (put(fields), ...);
  }
  template <class... Fields>
  void read(Fields&... fields) {
    (get(fields), ...);
  }
  template <class T>
  T read() {
    T value{};
    get(value);
    return value;
  }

  template <class... Fields>
  void writeFields(std::int16_t version, const Fields&... fields) {
    write(version, fields...);
  }
  /// rdVersion, then the fields unless it said to stop.
  template <class... Fields>
  OdResult readFields(OdResult baseResult, std::int16_t knownVersion, Fields&... fields) {
    if (const auto stop = rdVersion(baseResult, knownVersion)) return *stop;
    read(fields...);
    return OdResult::kOk;
  }
  /// Reads a class's version. Gives what dwgInFields must return at once, if anything: the base's failure,
  /// kNewerVersion, or success for a version of 0 or less.
  std::optional<OdResult> rdVersion(OdResult baseResult, std::int16_t knownVersion);

  void wrInt8(std::int8_t value) { put(value); }
  void wrUInt8(std::uint8_t value) { put(value); }
  void wrInt16(std::int16_t value) { put(value); }
  void wrInt32(std::int32_t value) { put(value); }
  void wrDouble(double value) { put(value); }
  void wrString(const OdString& value) { put(value); }
  void wrCount(std::size_t count);
  /// A reference to another object; null and erased ids are filed too. This is what `write` does with an id.
  void wrSoftPointerId(OdDbObjectId id) { put(id); }
  /// The id of an object that this one owns: a deep clone takes it along. It is read like any other id.
  void wrHardOwnershipId(OdDbObjectId id) { data_.references.push_back({id, true}); }

  bool rdBool() { return read<bool>(); }
  std::int8_t rdInt8() { return read<std::int8_t>(); }
  std::uint8_t rdUInt8() { return read<std::uint8_t>(); }
  std::int16_t rdInt16() { return read<std::int16_t>(); }
  std::int32_t rdInt32() { return read<std::int32_t>(); }
  double rdDouble() { return read<double>(); }
  OdString rdString() { return read<OdString>(); }
  /// The length of a list, checked against what is left to read, and so safe to allocate.
  std::size_t rdCount();
  OdDbObjectId rdSoftPointerId() { return read<OdDbObjectId>(); }

 private:
  template <class T>
  static constexpr bool kIsNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;
  static constexpr std::size_t kListRoomAtOnce = 64 * 1024;

  // Inline: every number of every object comes through here, mostly a few bytes at a time.
  void putBytes(const void* bytes, std::size_t size) { data_.bytes.append(static_cast<const char*>(bytes), size); }
  void getBytes(void* bytes, std::size_t size) {
    if (size > data_.bytes.size() - nextByte_) failPastEnd();
    std::memcpy(bytes, data_.bytes.data() + nextByte_, size);
    nextByte_ += size;
  }
  [[noreturn]] static void failPastEnd();

  template <class T>
    requires kIsNumber<T>
  void put(const T& number) {
    putBytes(&number, sizeof number);
  }
  template <class T>
    requires kIsNumber<T>
  void get(T& number) {
    getBytes(&number, sizeof number);
  }
  void get(bool& flag);

  void put(const std::u16string& text);
  void get(std::u16string& text);
  void put(const OdDbObjectId& id);
  void get(OdDbObjectId& id);
  void put(const OdGePoint2d& point);
  void get(OdGePoint2d& point);
  void put(const OdGePoint3d& point);
  void get(OdGePoint3d& point);
  void put(const OdGeVector2d& vector);
  void get(OdGeVector2d& vector);
  void put(const OdGeVector3d& vector);
  void get(OdGeVector3d& vector);
  void put(const OdGeMatrix3d& matrix);
  void get(OdGeMatrix3d& matrix);
  void put(const OdCmEntityColor& color);
  void get(OdCmEntityColor& color);
  void put(const OdCmTransparency& transparency);
  void get(OdCmTransparency& transparency);

  template <class T>
    requires requires(const T& record) { T::filedFields(record); }
  void put(const T& record) {
    std::apply([this](const auto&... fields) { this->write(fields...); }, T::filedFields(record));
  }
  template <class T>
    requires requires(T& record) { T::filedFields(record); }
  void get(T& record) {
    std::apply([this](auto&... fields) { this->read(fields...); }, T::filedFields(record));
  }

  template <class A, class B>
  void put(const std::pair<A, B>& pair) {
    write(pair.first, pair.second);
  }
  template <class A, class B>
  void get(std::pair<A, B>& pair) {
    read(pair.first, pair.second);
  }

  template <class T>
  void put(const std::optional<T>& value) {
    put(value.has_value());
    if (value) put(*value);
  }
  template <class T>
  void get(std::optional<T>& value) {
    value.reset();
    if (rdBool()) value = read<T>();
  }

  template <class T, std::size_t N>
  void put(const std::array<T, N>& items) {
    for (const T& item : items) put(item);
  }
  template <class T, std::size_t N>
  void get(std::array<T, N>& items) {
    for (T& item : items) get(item);
  }

  template <class T>
  void put(const std::vector<T>& items) {
    wrCount(items.size());
    for (const T& item : items) put(item);
  }
  template <class T>
  void get(std::vector<T>& items) {
    items.clear();
    const std::size_t count = rdCount();
    // Room for all at once, so that a list read is not grown through the sizes below its own and leaves no blocks
    // behind between the objects. The count is only known to fit the data, and an item may take far more memory than
    // data: what it asks for at once is limited.
    items.reserve(std::min(count, kListRoomAtOnce / sizeof(T) + 1));
    for (std::size_t left = count; left > 0; --left) items.push_back(read<T>());
  }

  template <class Key, class Value, class Order>
  void put(const std::map<Key, Value, Order>& items) {
    wrCount(items.size());
    for (const auto& item : items) put(item);
  }
  template <class Key, class Value, class Order>
  void get(std::map<Key, Value, Order>& items) {
    items.clear();
    for (std::size_t left = rdCount(); left > 0; --left) items.insert(read<std::pair<Key, Value>>());
  }

  FilerType type_;
  OdDbFiledData data_;
  std::size_t nextByte_ = 0;
  std::size_t nextReference_ = 0;
};
