#pragma once

#include <base/export.h>
#include <drawkit/database/types.h>
#include <drawkit/runtime/array.h>
#include <drawkit/runtime/smart_ptr.h>
#include <drawkit/runtime/string.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

class OdDbDatabase;
class OdDbObject;
class OdDbStub;
using OdDbObjectPtr = OdSmartPtr<OdDbObject>;

/// The number of an object, unique within its drawing and kept through save, load, undo and redo. Handles are given
/// out in the order of creation and stay below 2^31. 0 is no object.
class DUCT_API OdDbHandle {
 public:
  constexpr OdDbHandle(std::uint64_t value = 0) : value_(value) {}
  constexpr operator std::uint64_t() const { return value_; }

  constexpr bool isNull() const { return value_ == 0; }
  /// Upper-case hexadecimal without a prefix.
  OdString ascii() const;

 private:
  std::uint64_t value_;
};

/// Names an object of a database for as long as that database lives, whether the object is erased or not.
/// Ids are ordered and hashed by handle; ids of different databases are never equal.
class DUCT_API OdDbObjectId {
 public:
  static const OdDbObjectId kNull;

  constexpr OdDbObjectId() = default;
  constexpr OdDbObjectId(OdDbStub* stub) : stub_(stub) {}
  /// The id as graphics sees it.
  constexpr OdDbStub* stub() const { return stub_; }

  constexpr bool isNull() const { return stub_ == nullptr; }
  constexpr explicit operator bool() const { return stub_ != nullptr; }
  /// False for the null id.
  bool isErased() const;
  /// Neither null nor erased.
  bool isValid() const { return !isNull() && !isErased(); }
  OdDbHandle getHandle() const;
  OdDbDatabase* database() const;
  /// The id's place among the ids of its database, in the order they were made: 0, 1, 2 and so on, below the
  /// database's `denseIndexCount`, and kept for the database's life. Ids of different databases share places. kNoIndex
  /// for the null id.
  std::size_t denseIndex() const;
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

  /// Null for the null id, and for an erased object unless `openErased`. Opens are not exclusive, and the object closes
  /// with its last pointer. Assigning the result to a pointer of another class is the checked cast.
  OdDbObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  /// As openObject, but throws OdError(kNullObjectId or kWasErased) in place of null.
  OdDbObjectPtr safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  /// As openObject, and also null for an object of another class.
  template <class T>
  OdSmartPtr<T> openAs(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const {
    return T::cast(openObject(mode, openErased));
  }

  friend constexpr bool operator==(OdDbObjectId a, OdDbObjectId b) { return a.stub_ == b.stub_; }
  friend DUCT_API std::strong_ordering operator<=>(OdDbObjectId a, OdDbObjectId b);

 private:
  OdDbStub* stub_ = nullptr;
};

inline constexpr OdDbObjectId OdDbObjectId::kNull{};
static_assert(sizeof(OdDbObjectId) == 8 && sizeof(OdDbHandle) == 8);

using OdDbObjectIdArray = OdArray<OdDbObjectId>;

template <>
struct std::hash<OdDbObjectId> {
  std::size_t operator()(OdDbObjectId id) const { return id.getHandle(); }
};
