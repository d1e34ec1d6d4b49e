#include <drawkit/database/filer.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/point.h>
#include <drawkit/graphics/color.h>

#include <bit>
#include <cstring>
#include <limits>

static_assert(std::endian::native == std::endian::little, "Numbers are filed as they lie in memory.");

namespace {

constexpr int kMatrixSize = 4;

}  // namespace

void OdDbDwgFiler::failPastEnd() { throw OdError(OdResult::kDamagedFile, u"The data of an object ends too early."); }

OdDbFiledData OdDbDwgFiler::takeData() {
  nextByte_ = 0;
  nextReference_ = 0;
  return std::exchange(data_, {});
}

std::optional<OdResult> OdDbDwgFiler::rdVersion(OdResult baseResult, std::int16_t knownVersion) {
  if (baseResult != OdResult::kOk) return baseResult;
  const std::int16_t version = rdInt16();
  if (version > knownVersion) return OdResult::kNewerVersion;
  if (version <= 0) return OdResult::kOk;
  return std::nullopt;
}

void OdDbDwgFiler::wrCount(std::size_t count) {
  if (count > std::numeric_limits<std::uint32_t>::max()) throw OdError(OdResult::kOutOfRange);
  put(static_cast<std::uint32_t>(count));
}

std::size_t OdDbDwgFiler::rdCount() {
  const std::size_t count = read<std::uint32_t>();
  // Every item takes at least a byte or an id.
  if (count > itemsLeft()) failPastEnd();
  return count;
}

void OdDbDwgFiler::get(bool& flag) { flag = rdUInt8() != 0; }

void OdDbDwgFiler::put(const std::u16string& text) {
  wrCount(text.size());
  putBytes(text.data(), text.size() * sizeof(char16_t));
}

void OdDbDwgFiler::get(std::u16string& text) {
  text.resize(rdCount());
  getBytes(text.data(), text.size() * sizeof(char16_t));
}

void OdDbDwgFiler::put(const OdDbObjectId& id) { data_.references.push_back({id, false}); }

void OdDbDwgFiler::get(OdDbObjectId& id) {
  if (nextReference_ == data_.references.size()) failPastEnd();
  id = data_.references[nextReference_++].id;
}

void OdDbDwgFiler::put(const OdGePoint2d& point) { write(point.x, point.y); }
void OdDbDwgFiler::get(OdGePoint2d& point) { read(point.x, point.y); }
void OdDbDwgFiler::put(const OdGePoint3d& point) { write(point.x, point.y, point.z); }
void OdDbDwgFiler::get(OdGePoint3d& point) { read(point.x, point.y, point.z); }
void OdDbDwgFiler::put(const OdGeVector2d& vector) { write(vector.x, vector.y); }
void OdDbDwgFiler::get(OdGeVector2d& vector) { read(vector.x, vector.y); }
void OdDbDwgFiler::put(const OdGeVector3d& vector) { write(vector.x, vector.y, vector.z); }
void OdDbDwgFiler::get(OdGeVector3d& vector) { read(vector.x, vector.y, vector.z); }

void OdDbDwgFiler::put(const OdGeMatrix3d& matrix) {
  for (int row = 0; row < kMatrixSize; ++row) {
    for (int column = 0; column < kMatrixSize; ++column) put(matrix(row, column));
  }
}

void OdDbDwgFiler::get(OdGeMatrix3d& matrix) {
  for (int row = 0; row < kMatrixSize; ++row) {
    for (int column = 0; column < kMatrixSize; ++column) get(matrix(row, column));
  }
}

void OdDbDwgFiler::put(const OdCmEntityColor& color) { put(color.packed()); }
void OdDbDwgFiler::get(OdCmEntityColor& color) { color = OdCmEntityColor::fromPacked(read<std::uint32_t>()); }
void OdDbDwgFiler::put(const OdCmTransparency& transparency) { put(transparency.packed()); }
void OdDbDwgFiler::get(OdCmTransparency& transparency) {
  transparency = OdCmTransparency::fromPacked(read<std::uint32_t>());
}
