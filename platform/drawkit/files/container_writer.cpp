#include <zlib.h>

#include <cstring>
#include <limits>

#include "platform/drawkit/database/object_store.h"
#include "platform/drawkit/files/container.h"

namespace drawkit::container {
namespace {

// Small enough to stay in the caches between being made and being written, large enough for few writes.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

void putNumber(std::string& out, std::uint64_t value) {
  if (value > std::numeric_limits<std::uint32_t>::max()) throw OdError(OdResult::kOutOfRange);
  const auto number = static_cast<std::uint32_t>(value);
  out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void putPayload(std::string& out, const OdDbObject& object, OdDbFiledData& fields) {
  const OdString& className = registeredClassOf(object).name();
  fillFieldsOf(object, OdDbDwgFiler::kFileFiler, fields);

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

void setNumber(std::string& out, std::size_t at, std::uint32_t number) {
  std::memcpy(out.data() + at, &number, sizeof number);
}

}  // namespace

void write(const OdDbDatabase& database, const std::function<void(std::string_view)>& put) {
  const ObjectStore& store = ObjectStore::of(database);
  std::size_t objectCount = 0;
  store.forEachLive([&](const OdDbObject&) { ++objectCount; });

  // One piece of the file at a time, its room kept for the next.
  std::string file(kMagic);
  file.reserve(kPieceSize + kPieceSize / 4);
  putNumber(file, kFormatVersion);
  putNumber(file, objectCount);
  putNumber(file, store.nextHandle());

  FileChecksum wholeFile;
  wholeFile.add(file);
  OdDbFiledData fields;  // One for all, so that its buffers keep their room.
  store.forEachLive([&](const OdDbObject& object) {
    const std::size_t frameAt = file.size();
    file += kFrameMarker;
    putNumber(file, 0);  // The length and checksum, once the payload is there.
    putNumber(file, 0);
    const std::size_t payloadAt = file.size();
    putPayload(file, object, fields);

    const std::size_t size = file.size() - payloadAt;
    const std::uint32_t checksum = checksumOf(std::string_view(file).substr(payloadAt));
    if (size > std::numeric_limits<std::uint32_t>::max()) throw OdError(OdResult::kOutOfRange);
    setNumber(file, payloadAt - 2 * sizeof(std::uint32_t), static_cast<std::uint32_t>(size));
    setNumber(file, payloadAt - sizeof(std::uint32_t), checksum);
    wholeFile.add(std::string_view(file).substr(frameAt, payloadAt - frameAt));
    wholeFile.addChecked(checksum, size);
    if (file.size() >= kPieceSize) {
      put(file);
      file.clear();
    }
  });
  putNumber(file, wholeFile.value());
  put(file);
}

}  // namespace drawkit::container
