#pragma once

#include <base/export.h>
#include <drawkit/database/object.h>
#include <drawkit/database/object_id.h>
#include <drawkit/database/types.h>
#include <drawkit/geometry/point.h>
#include <drawkit/runtime/object.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <memory>

class OdDbChangeObserver;
class OdDbDatabaseReactor;
class OdDbHostAppServices;
class OdDbIdMapping;
class OdDbObjectIdGraph;
class OdStreamBuf;

namespace drawkit {
class DatabaseHeader;
}

/// A drawing: its objects, their events and their history. docs/database.md has the rules.
///
/// Databases come from OdDbHostAppServices (createDatabase, readFile). One thread works on a database at a time, except
/// for the readers of setMultiThreadedMode. Its ids must not be used once it is gone.
class DUCT_API OdDbDatabase : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdDbDatabase, OdRxObject);

  OdDbDatabase();
  ~OdDbDatabase() override;

  OdDbHostAppServices* appServices() const { return services_; }

  // Objects

  /// Null for 0 and for an unknown handle. An erased object still has its id.
  OdDbObjectId getOdDbObjectId(OdDbHandle handle) const;
  /// Every id of the database has its dense index below this (OdDbObjectId::denseIndex).
  std::size_t denseIndexCount() const;
  /// Gives the object its id and leaves it open for write under the caller's pointer. This is for owners that keep the
  /// id themselves; blocks, tables and dictionaries have calls of their own. Throws OdError(kAlreadyInDatabase).
  OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId ownerId);

  /// Copies entities, and what they own, into the block `ownerId`, in the order given. Null and erased ids are skipped.
  /// In the copies, an id that `mapping` knows becomes its value; any other stays, or becomes null in another database.
  /// The copies are entered in `mapping`. Translation is never deferred.
  void deepCloneObjects(const OdDbObjectIdArray& ids, OdDbObjectId ownerId, OdDbIdMapping& mapping,
                        bool deferTranslation = false);
  /// Leaves in `graph` only the objects that nothing refers to and that the drawing can do without. Erases nothing.
  void purge(OdDbObjectIdGraph& graph) const;

  // Tables, dictionaries and standard records

  OdDbObjectId getBlockTableId() const;
  OdDbObjectId getLayerTableId() const;
  OdDbObjectId getLinetypeTableId() const;
  OdDbObjectId getTextStyleTableId() const;
  OdDbObjectId getDimStyleTableId() const;
  OdDbObjectId getViewportTableId() const;
  OdDbObjectId getRegAppTableId() const;
  OdDbObjectId getNamedObjectsDictionaryId() const;

  OdDbObjectId getModelSpaceId() const;
  OdDbObjectId getPaperSpaceId() const;
  OdDbObjectId getLayerZeroId() const;
  OdDbObjectId getLinetypeContinuousId() const;
  OdDbObjectId getLinetypeByBlockId() const;
  OdDbObjectId getTextStyleStandardId() const;
  OdDbObjectId getDimStyleStandardId() const;
  /// The viewport table's active record; may be null.
  OdDbObjectId activeViewportId() const;

  OdDbObjectId currentSpaceId() const { return getModelSpaceId(); }

  /// The dictionary under `key` in the named-objects dictionary. When there is none it is made, or the id is null.
  OdDbObjectId getNamedDictionaryId(const OdString& key, bool create);
  OdDbObjectId getMLeaderStyleDictionaryId(bool create = true);
  OdDbObjectId getTableStyleDictionaryId(bool create = true);
  OdDbObjectId getImageDictionaryId(bool create = true);
  OdDbObjectId getGroupDictionaryId(bool create = true);
  OdDbObjectId getMaterialDictionaryId(bool create = true);
  OdDbObjectId getPlotStyleNameDictionaryId(bool create = true);
  OdDbObjectId getMLStyleDictionaryId(bool create = true);
  OdDbObjectId getVisualStyleDictionaryId(bool create = true);
  OdDbObjectId getDetailViewStyleDictionaryId(bool create = true);
  OdDbObjectId getSectionViewStyleDictionaryId(bool create = true);

  // Variables: filed and undone

  OdDb::MeasurementValue getMEASUREMENT() const;
  OdDbObjectId getTEXTSTYLE() const;
  void setTEXTSTYLE(OdDbObjectId textStyleId);
  bool getLIMCHECK() const;
  void setLIMCHECK(bool on);
  OdGePoint2d getLIMMIN() const;
  void setLIMMIN(const OdGePoint2d& corner);
  OdGePoint2d getLIMMAX() const;
  void setLIMMAX(const OdGePoint2d& corner);
  double getANGBASE() const;
  void setANGBASE(double angle);
  /// The current user coordinate system: that of the active viewport, or the world's when there is none.
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;

  // Listening

  /// Reactors and observers are borrowed: remove them before they die. Adding one twice adds it once.
  void addReactor(OdDbDatabaseReactor* reactor);
  void removeReactor(OdDbDatabaseReactor* reactor);
  void addChangeObserver(OdDbChangeObserver* observer);
  void removeChangeObserver(OdDbChangeObserver* observer);
  /// Grows with the change stamp of any object.
  std::uint64_t changeStamp() const;
  /// The same, leaving out model-space entities, viewport records and objects that are kept out of undo: so layers,
  /// styles, block definitions and whatever else may decide how an unchanged entity looks.
  std::uint64_t definitionStamp() const;
  /// Grows with the changes of the definitions that decide only how entities look (OdDbObject::setDecidesOnlyLooks),
  /// which the definition stamp leaves out.
  std::uint64_t looksStamp() const;

  // Transactions

  void startTransaction();
  /// Both throw OdError(kNoTransaction) when none is open. The outermost one delivers the waiting events, and then
  /// throws the first exception that a handler let out.
  void endTransaction();
  /// Restores the state at the start of the innermost transaction.
  void abortTransaction();
  /// The delivery of events counts as one more.
  int numActiveTransactions() const;

  // Undo

  /// Sets a mark. Inside a transaction or an event it is only a point to roll back to, not a step of the history.
  void startUndoRecord();
  /// Takes back the last step that changed anything; throws OdError(kNotApplicable) inside a transaction or an event.
  /// With recording disabled it rolls back to the last mark instead, removes that mark and keeps nothing to redo;
  /// that works anywhere. Harmless when there is nothing to undo.
  void undo();
  void redo();
  bool hasUndo() const;
  bool hasRedo() const;
  void clearUndo();
  /// Changes made while it is disabled stay out of the history. An abort still takes them back.
  void disableUndoRecording(bool disable);
  bool isUndoRecordingDisabled() const;
  /// While an undo, redo or abort restores objects, and during the events that follow from it.
  bool isUndoing() const;

  // Threads

  /// In kConcurrentReaders any number of threads may open for read, read and close. Events wait until it is left.
  void setMultiThreadedMode(OdDb::MultiThreadedMode mode);
  OdDb::MultiThreadedMode multiThreadedMode() const;

  // Files

  /// Writes the whole drawing and flushes the stream; on an error the stream's file stays as it was. There are no
  /// thumbnails, and one version of each type. The history is kept.
  void writeFile(OdStreamBuf* stream, OdDb::SaveType type, OdDb::DwgVersion version, bool thumbnail = false,
                 int dxfPrecision = 16);
  /// The folder that stored paths are relative to. By default that of getFilename.
  virtual OdString workingDirectory() const;
  /// Where the stored path of an external reference or an image leads.
  OdString resolvePath(const OdString& storedPath) const;
  /// A drawing is wholly in memory and holds no file open, so these two have nothing to do.
  void closeInput() {}
  void pageObjects() {}

 protected:
  /// Called once, when the drawing has been created or read, so that a subclass can add what it needs and lacks.
  /// Its changes raise no events and cannot be undone.
  virtual void completeDrawing() {}

 private:
  friend class OdDbHostAppServices;
  friend class drawkit::ObjectStore;

  drawkit::DatabaseHeader& header() const;
  template <class Value>
  void setVariable(const char16_t* name, Value& variable, const Value& value);

  std::unique_ptr<drawkit::ObjectStore> store_;
  OdDbHostAppServices* services_ = nullptr;
  OdString filename_;
};

using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;
