/*
 * Ties a block record to an external drawing through a path, a wanted flag and a cached database.
 * The status and database queries read the file on first use and remember the attempt, while the
 * manager's load tries again as long as no database is held. Unloading and detaching change only
 * the flag and the path, so the cached database merely stops being reported.
 */
#include <drawkit/database/host_app_services.h>
#include <drawkit/database/xref.h>

#include "platform/drawkit/database/object_store.h"
#include "platform/drawkit/files/open_file.h"

using drawkit::ObjectStore;

OdDb::XrefStatus OdDbBlockTableRecord::xrefStatus() const {
  // Tested before the flag, so that a detached block, whose flag is off as well, does not count as
  // unloaded.
  if (path_.empty()) return OdDb::kXrfNotAnXref;
  if (!xrefWanted_) return OdDb::kXrfUnloaded;
  return xrefDatabase() ? OdDb::kXrfResolved : OdDb::kXrfUnresolved;
}

OdDbDatabase* OdDbBlockTableRecord::xrefDatabase() const {
  if (path_.empty() || !xrefWanted_) return nullptr;
  // Held during the read, so that a second thread waits for the result instead of reading the file
  // again.
  const std::lock_guard lock(cacheMutex_);
  if (!xrefTried_) readXref();
  return xref_;
}

OdResult OdDbBlockTableRecord::readXref() const {
  // Set before the attempt, so that a failure is remembered too: later queries neither open the
  // file nor warn again.
  xrefTried_ = true;
  if (xref_) return OdResult::kOk;
  OdDbHostAppServices* services = isPersistent() ? database()->appServices() : nullptr;
  if (!services) return OdResult::kNoDatabase;
  // A drawing that is itself a reference loads none of its own, which also stops two files that
  // refer to each other from loading without end.
  if (ObjectStore::of(*database()).isReferenced()) return OdResult::kNotApplicable;

  try {
    // The drawing's own class, since the file's objects may need what that class provides.
    xref_ = services->load(*drawkit::openForReading(database()->resolvePath(path_)), database()->isA(), nullptr);
    // Thrown inside the try block, so that a null result gets the same warning and error code as a
    // failed read.
    if (!xref_) throw OdError(OdResult::kUnsupportedFormat);
  } catch (const OdError& error) {
    services->warning(u"Cannot load the external reference \"" + path_ + u"\": " + error.description());
    return error.code();
  }
  ObjectStore::of(*xref_).markReferenced();
  return OdResult::kOk;
}

OdResult OdDbXRefMan::load(OdDbBlockTableRecord* block) {
  if (!block || block->path_.empty()) return OdResult::kInvalidInput;
  // Comes before the flag changes, so a failed load leaves an unloaded block unloaded.
  if (const OdResult result = block->readXref(); result != OdResult::kOk) return result;
  block->upgradeOpen();
  block->assertWriteEnabled();
  block->xrefWanted_ = true;
  return OdResult::kOk;
}

void OdDbXRefMan::unload(OdDbBlockTableRecord* block) {
  if (!block || !block->xrefWanted_) return;
  block->upgradeOpen();
  block->assertWriteEnabled();
  block->xrefWanted_ = false;
}

void OdDbXRefMan::detach(OdDbBlockTableRecord* block) {
  if (!block || block->path_.empty()) return;
  block->upgradeOpen();
  block->assertWriteEnabled();
  block->xrefWanted_ = false;
  block->path_.clear();
}

OdDbBlockTableRecordPtr OdDbXRefManExt::addNewXRefDefBlock(OdDbDatabase* database, const OdString& path,
                                                           const OdString& name, bool /*overlaid*/,
                                                           const OdString& /*password*/, OdDbHandle /*handle*/) {
  if (!database || path.empty() || name.empty()) return nullptr;
  auto* table = drawkit::peek<OdDbBlockTable>(database->getBlockTableId());
  // A name already in the table gives null, like a missing argument, and leaves the existing block
  // alone.
  if (table->has(name)) return nullptr;

  const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  block->path_ = path;
  table->add(block);
  return block;
}
