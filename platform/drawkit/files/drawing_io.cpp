// Tells the kinds of drawing file apart, and hands each to its reader or writer.

#include <drawkit/database/host_app_services.h>
#include <drawkit/files/audit_info.h>

#include <cctype>
#include <string>
#include <string_view>

#include "platform/drawkit/database/database_header.h"
#include "platform/drawkit/database/object_store.h"
#include "platform/drawkit/files/container.h"
#include "platform/drawkit/files/dxf/dxf.h"
#include "platform/drawkit/files/open_file.h"

namespace container = drawkit::container;
namespace dxf = drawkit::dxf;

namespace {

// Every DWG file starts with the code of its version, such as "AC1032".
bool isDwg(std::string_view file) {
  // The digit tells a version code from text that merely begins with the same letters: "AC1032"
  // passes, "ACAD" does not. The cast is needed because std::isdigit is undefined for a negative
  // char.
  return file.size() > 2 && file.starts_with("AC") && std::isdigit(static_cast<unsigned char>(file[2]));
}

}  // namespace

// The stream and the type are checked before anything is written, so a refused call leaves the
// target as it was.
void OdDbDatabase::writeFile(OdStreamBuf* stream, OdDb::SaveType type, OdDb::DwgVersion /*version*/, bool /*thumbnail*/,
                             int dxfPrecision) {
  if (!stream) throw OdError(OdResult::kNotInitialized);
  const drawkit::EventQueue::Hold hold(store_->events());
  if (type != OdDb::kDwg && type != OdDb::kDxf) throw OdError(OdResult::kUnsupportedFormat);
  if (type == OdDb::kDxf) {
    // The DXF text is complete before the stream is replaced, so a number that cannot be stored
    // throws while the old contents are still untouched. The container is instead made piece by
    // piece inside the callback, so its errors pass through replaceAndFlush.
    const std::string bytes = dxf::write(*this, dxfPrecision);
    stream->replaceAndFlush([&](const OdStreamBuf::Sink& put) { put(bytes); });
  } else {
    stream->replaceAndFlush([&](const OdStreamBuf::Sink& put) { container::write(*this, put); });
  }
  // Reached only when writing did not throw. A drawing that has a name keeps it, and a DXF export
  // leaves an unnamed drawing unnamed.
  if (filename_.empty() && type == OdDb::kDwg) filename_ = stream->fileName();
}

OdDbDatabasePtr OdDbHostAppServices::readFile(const OdString& path, bool /*convertCodePage*/, bool /*partial*/,
                                              Oda::FileShareMode /*share*/, const OdString& /*password*/) {
  return load(*drawkit::openForReading(path), databaseClass(), nullptr);
}

OdDbDatabasePtr OdDbHostAppServices::recoverFile(OdStreamBuf* stream, OdDbAuditInfo* audit,
                                                 const OdString& /*password*/) {
  if (!stream) throw OdError(OdResult::kNotInitialized);
  return load(*stream, databaseClass(), audit);
}

// Gives null when the bytes are of no known kind, but throws for DWG, so callers must handle both.
// A null audit means an ordinary read.
OdDbDatabasePtr OdDbHostAppServices::load(OdStreamBuf& stream, OdRxClass* databaseClass, OdDbAuditInfo* audit) {
  // The kit's own file is read in the stream's pieces, and whole only for a recovery; any other kind whole.
  std::string room;
  const bool isContainer = stream.readPiece(0, container::kMagic.size(), room) == container::kMagic;
  std::string_view file;
  if (!isContainer) {
    file = stream.bytes();
    // Tested before isDxf, so that the user learns what to do about a DWG file instead of getting
    // a bare null.
    if (isDwg(file)) {
      throw OdError(OdResult::kUnsupportedFormat,
                    u"This is a DWG file, which cannot be read here. Save it as DXF in the program that made it.");
    }
    if (!dxf::isDxf(file)) return nullptr;
  }

  // Made only once the kind is known, so an unrecognised file never creates a database.
  const OdDbDatabasePtr database = instantiate(databaseClass);
  database->filename_ = stream.fileName();
  const auto reportLoss = [&](const OdString& text) {
    audit->errorFound(text);
    warning(text);
  };
  if (isContainer) {
    // reportLoss dereferences audit, so it is passed on only when there is one.
    container::read(*database, stream, audit ? container::LossReport(reportLoss) : nullptr);
  } else {
    // The DXF groups are read into a drawing that already has the default contents, while the
    // container fills the database as instantiate left it.
    drawkit::buildDefaultDrawing(*database, OdDb::kMetric);
    dxf::read(file, *database);
  }

  database->completeDrawing();
  database->store_->finishBuilding();
  return database;
}
