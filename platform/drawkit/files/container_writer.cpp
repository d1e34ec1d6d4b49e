#include <zlib.h>

#include <limits>

#include "platform/drawkit/database/object_store.h"
#include "platform/drawkit/files/container.h"

namespace drawkit::container {
namespace {

constexpr std::size_t kTypicalFrameSize = 256;

void putNumber(std::string& out, std::uint64_t value) {
  if (value > std::numeric_limits<std::uint32_t>::max()) throw OdError(OdResult::kOutOfRange);
  const auto number = static_cast<std::uint32_t>(value);
  out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void putPayload(std::string& out, const OdDbObject& object) {
  const OdString& className = registeredClassOf(object).name();
  const OdDbFiledData fields = fieldsOf(object, OdDbDwgFiler::kFileFiler);

  putNumber(out, object.getDbHandle());
  putNumber(out, object.ownerId().getHandle());
  putNumber(out, className.size());
  out.append(reinterpret_cast<const char*>(className.data()), className.size() * sizeof(char16_t));
  putNumber(out, fields.references.size());
  for (const auto& [id, owned] : fields.references) {
    // The handle of another drawing's object would name something else here.
    const OdDbHandle handle = id.database() == object.database() ? id.getHandle() : OdDbHandle();
    putNumber(out, owned ? handle | kOwnedBit : std::uint64_t{handle});
  }
  out += fields.bytes;
}

}  // namespace

std::uint32_t checksumOf(std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string write(const OdDbDatabase& database) {
  const ObjectStore& store = ObjectStore::of(database);
  std::size_t objectCount = 0;
  store.forEachLive([&](const OdDbObject&) { ++objectCount; });

  std::string file(kMagic);
  file.reserve(objectCount * kTypicalFrameSize);
  putNumber(file, kFormatVersion);
  putNumber(file, objectCount);
  putNumber(file, store.nextHandle());

  std::string payload;
  store.forEachLive([&](const OdDbObject& object) {
    payload.clear();
    putPayload(payload, object);
    file += kFrameMarker;
    putNumber(file, payload.size());
    putNumber(file, checksumOf(payload));
    file += payload;
  });
  putNumber(file, checksumOf(file));
  return file;
}

}  // namespace drawkit::container
