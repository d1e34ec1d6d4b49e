/*
 * Turns a drawing into bytes in memory and reads them back, so that tests can change bytes in
 * between.
 */
#pragma once

#include <drawkit/database/host_app_services.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

inline std::string bytesOf(OdDbDatabase& database) {
  OdStaticRxObject<OdMemFileStreamImpl> stream;
  database.writeFile(&stream, OdDb::kDwg, OdDb::kDrawingVersion);
  return std::string(stream.bytes());
}

inline void putNumber(std::string& bytes, std::size_t at, std::uint32_t number) { std::memcpy(&bytes[at], &number, 4); }

// The checksum fills the last four bytes and covers all before them: of 100 bytes, 0 to 95 are
// summed. At least four bytes are needed, or the unsigned subtraction wraps around.
inline void mendChecksum(std::string& bytes) {
  const std::size_t covered = bytes.size() - 4;
  putNumber(bytes, covered, static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<Bytef*>(bytes.data()), covered)));
}

// Without an audit this reads as strictly as readFile.
inline OdDbDatabasePtr readBytes(OdDbHostAppServices& services, std::string_view bytes,
                                 OdDbAuditInfo* audit = nullptr) {
  OdStaticRxObject<OdMemFileStreamImpl> stream;
  stream.putBytes(bytes);
  return services.recoverFile(&stream, audit);
}
