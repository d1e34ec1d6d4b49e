#pragma once

#include <base/export.h>
#include <coreentities/common/constants.h>
#include <coreentities/common/enumerations.h>
#include <coreentities/database/settings_object.h>
#include <coreentities/database/spatial_index.h>
#include <drawkit/database/database.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class KyAppObjDocument;
class KyBaseAppObjDocument;
class KyBaseLegendLayoutAppObj;
class KyDocument;
class KySimpleDocument;
struct KyBaseLevelObjectDataList;
struct KyBaseRoomAppObjsRoomIGRelationshipsDataList;

/// Levels with their elevations.
using KyLevelElevations = std::vector<std::pair<OdDbObjectId, double>>;

/// A design drawing. However it was made, it has a levels store, settings and a networks storage.
/// Its const members may be called from several threads while the drawing does not change.
class DUCT_API KyDbDatabase : public OdDbDatabase {
  DRAWKIT_DECLARE_CLASS(KyDbDatabase, OdDbDatabase);

  using AppObjDocuments = std::map<KyZAMModuleType, std::unique_ptr<KyAppObjDocument>>;

  KyDbDatabase();
  ~KyDbDatabase() override;

  /// The next drawing that is successfully created or read belongs to `document`; later ones to none.
  static void setDocumentToAssing(KyDocument* document);
  KyDocument* document() const { return document_; }

  const OdString& kyFileNamePath() const { return fileNamePath_; }
  void kySetFileNamePath(const OdString& path);
  /// The folder of that file, absolute and with "/" as its separator: the place of the calculation store and of the
  /// backgrounds. Empty, which means the current directory, while the drawing has no path.
  const OdString& kyWorkingDirectory() const { return workingDirectory_; }
  OdString workingDirectory() const override;

  // Settings

  OdDbObjectId kyGetSettingsId() const { return settingsId_; }
  /// Null only when they have been erased. The three values below are then the defaults.
  KyBaseSettingsObjectPtr objectsSettings(OdDb::OpenMode mode = OdDb::kForRead) const;
  bool asSchematicDrawing() const;
  double schematicDrawingSymbolNodeDimension() const;
  double schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest() const;

  // Tables. A missing name gives the null id; a name that exists is left as it is.

  OdDbObjectId kyGetLayerIdByName(const OdString& name) const;
  OdDbObjectId kyGetLineTypeIdByName(const OdString& name) const;
  OdDbObjectId kyGetDimStyleIdByName(const OdString& name) const;
  /// The colour's alpha becomes the layer's transparency. A layer of that name that exists already is kept as it is.
  OdDbObjectId kyAddLayer(const OdString& name, KyColor color);
  OdDbObjectId kyAddLineType(const OdString& name, const OdString& description, const OdArray<double>& dashes,
                             double patternLength);

  // Levels

  OdDbObjectId kyGetLevelsStoreDictionaryId() const { return levelsStoreId_; }
  OdDbObjectId kyGetCurrentLevelId() const;
  /// Modifies the levels store. Null is allowed.
  void kySetCurrentLevelId(const OdDbObjectId& levelId);

  /// Every level that is not erased: in the order of their links, or by elevation where those are broken.
  OdDbObjectIdArray kyGetSortedLevelIds(bool bottomToTop = true) const;
  KyLevelElevations kyGetSortedLevelElevations(bool bottomToTop = true) const;
  /// A new chain, which the caller frees.
  KyBaseLevelObjectDataList* kyGetSortedLevelsData(bool bottomToTop = true) const;
  /// The same from the bottom up, without a copy. It holds until a level changes.
  const KyLevelElevations& kyLevelStack() const;

  // Networks

  OdDbObjectId kyGetNetworksStorageDictionaryId() const { return networksStorageId_; }
  /// The start node of an element's network, or null.
  OdDbObjectId kyGetNetworkOwnerOf(const OdDbObjectId& elementId) const;

  // Project data: one document per objects module, none of it filed

  const AppObjDocuments& kyAppObjDocument() const { return appObjDocuments_; }
  /// Both are null when there is none.
  KyAppObjDocument* kyGetAppObjDocumentByModuleId(KyZAMModuleType module) const;
  KyBaseAppObjDocument* kyGetBaseAppObjDocument() const;
  /// The module's document, made and added if need be. Null when the module is not running or makes none.
  KyAppObjDocument* kyCreateAppObjDocument(KyZAMModuleType module);
  /// Replaces any earlier document of its module, and gives it back. Null is ignored.
  KyAppObjDocument* kyAddAppObjDocument(std::unique_ptr<KyAppObjDocument> document);
  /// Destroys it, if it is one of this drawing's.
  void kyDelAppObjDocument(const KyAppObjDocument* document);

  /// The application rooms that a room entity shows, as a new chain, which the caller frees.
  KyBaseRoomAppObjsRoomIGRelationshipsDataList* kyGetRoomAppObjsRoomIGRelationshipsData() const;
  /// Never null.
  KyBaseLegendLayoutAppObj* kyGetCurrentLegendLayout() const;

  // Searching: a coarse filter by extents, on all levels. See KySpatialIndex.

  KySpatialIndex& spatialIndex() { return spatialIndex_; }
  OdDbObjectIdArray searchEntities(const OdGePoint3d& point, double radius, const OdDbObjectIdArray& excludedIds,
                                   const KyClassFilter& classes) const;
  OdDbObjectIdArray searchEntities(const OdGeExtents3d& extents, const OdDbObjectIdArray& excludedIds,
                                   const KyClassFilter& classes) const;

 protected:
  void completeDrawing() override;

 private:
  struct Parts;

  KySettings settingsOrDefaults() const;

  KyDocument* document_ = nullptr;
  OdString fileNamePath_;
  OdString workingDirectory_;
  OdDbObjectId settingsId_;
  OdDbObjectId levelsStoreId_;
  OdDbObjectId networksStorageId_;
  AppObjDocuments appObjDocuments_;
  KySpatialIndex spatialIndex_;
  std::unique_ptr<Parts> parts_;
};

using KyDbDatabasePtr = OdSmartPtr<KyDbDatabase>;

/// The drawing of a legend preview.
class DUCT_API KyDbSimpleDatabase : public OdDbDatabase {
  DRAWKIT_DECLARE_CLASS(KyDbSimpleDatabase, OdDbDatabase);

  /// The next one that is successfully created or read belongs to `document`; later ones to none.
  static void setSimpleDocumentToAssign(KySimpleDocument* document);
  KySimpleDocument* document() const { return document_; }

 protected:
  void completeDrawing() override;

 private:
  KySimpleDocument* document_ = nullptr;
};

using KyDbSimpleDatabasePtr = OdSmartPtr<KyDbSimpleDatabase>;
