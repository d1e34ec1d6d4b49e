#pragma once

#include <base/export.h>
#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>
#include <drawkit/database/object_iterator.h>
#include <drawkit/database/symbol_table.h>
#include <drawkit/geometry/extents.h>
#include <drawkit/geometry/point.h>

#include <cstdint>
#include <mutex>
#include <vector>

/// A named list of entities: model space, a block definition or an external reference. Drawing it draws them.
///
/// The entities of an external reference are those of another file's model space. Their ids belong to xrefDatabase.
class DUCT_API OdDbBlockTableRecord : public OdDbSymbolTableRecord {
  DRAWKIT_DECLARE_CLASS(OdDbBlockTableRecord, OdDbSymbolTableRecord);

  OdGePoint3d origin() const { return origin_; }
  void setOrigin(const OdGePoint3d& origin);
  /// Model space or paper space.
  bool isLayout() const;

  /// Gives the entity its id at once and leaves it open for write under the caller's pointer. The block must already be
  /// in its table, and does not itself change. Throws OdError: kInvalidInput, kNoDatabase, kAlreadyInDatabase.
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity);

  /// The entities as they are now, in drawing order.
  OdDbObjectIdArray ids() const;
  OdDbObjectIterator newIterator(bool atBeginning = true, bool skipErased = true) const;
  /// How many entities an iterator that keeps the erased ones visits, without visiting them.
  std::size_t entitySlotCount() const { return content().size(); }
  /// The entities that refer to this block directly. Walks the whole drawing.
  OdDbObjectIdArray getBlockReferenceIds() const;

  /// Adds the union over the entities to `extents`; kInvalidExtents when there is nothing to add. Cached.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;

  /// An external reference of a drawing that was just read is loaded by the first call that needs its content.
  OdDb::XrefStatus xrefStatus() const;
  const OdString& pathName() const { return path_; }
  /// Null unless this is a loaded external reference. Once loaded, it lives as long as the drawing does.
  OdDbDatabase* xrefDatabase() const;

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 protected:
  void ownedObjectAdded(const OdDbObject& object) override;
  /// A block is no entity, and so no step in the path of a pick.
  std::uint32_t subSetAttributes(OdGiTraits*) const override { return 0; }
  bool subWorldDraw(OdGiWorldDraw* draw) const override;

 private:
  friend class OdDbXRefMan;
  friend class OdDbXRefManExt;

  const std::vector<OdDbObjectId>& content() const;
  OdGeExtents3d computeExtents() const;
  OdResult readXref() const;

  OdGePoint3d origin_;
  OdString path_;
  bool xrefWanted_ = false;
  std::vector<OdDbObjectId> entities_;

  // Concurrent readers fill these.
  mutable std::mutex cacheMutex_;
  mutable OdGeExtents3d extents_;
  mutable std::uint64_t extentsStamp_ = 0;
  mutable OdDbDatabasePtr xref_;
  mutable bool xrefTried_ = false;
};

class DUCT_API OdDbBlockTable : public OdDbSymbolTable {
  DRAWKIT_DECLARE_CLASS(OdDbBlockTable, OdDbSymbolTable);

 protected:
  OdRxClass* recordClass() const override { return OdDbBlockTableRecord::desc(); }
};

using OdDbBlockTableRecordPtr = OdSmartPtr<OdDbBlockTableRecord>;
using OdDbBlockTablePtr = OdSmartPtr<OdDbBlockTable>;
