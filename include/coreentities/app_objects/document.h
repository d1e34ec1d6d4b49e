#pragma once

#include <base/export.h>
#include <coreentities/app_objects/catalogue.h>
#include <coreentities/app_objects/rooms_storage.h>
#include <coreentities/common/enumerations.h>
#include <drawkit/geometry/angle.h>

class KyDbDatabase;

/// The project data that one module keeps for a drawing. It is not filed: the host sets it after every open.
class DUCT_API KyAppObjDocument {
 public:
  KyAppObjDocument(KyDbDatabase* database, KyZAMModuleType moduleType) : database_(database), moduleType_(moduleType) {}
  virtual ~KyAppObjDocument();

  KyDbDatabase* kyDatabase() const { return database_; }
  KyZAMModuleType kyModuleId() const { return moduleType_; }

  virtual bool kySetItemData(const KyItemDataList* record) = 0;
  /// A new record, which the caller frees.
  virtual KyItemDataList* kyGetItemData() const = 0;

 protected:
  KyAppObjDocument(const KyAppObjDocument&) = default;
  KyAppObjDocument& operator=(const KyAppObjDocument&) = default;

 private:
  KyDbDatabase* database_;
  KyZAMModuleType moduleType_;
};

/// The project data of the base objects: the duct components and the application rooms.
class DUCT_API KyBaseAppObjDocument : public KyAppObjDocument {
 public:
  static constexpr KyZAMModuleType KY_MODULEID = KyZAMModuleType::BaseObjects;

  explicit KyBaseAppObjDocument(KyDbDatabase* database) : KyAppObjDocument(database, KY_MODULEID) {}

  const KyBasePipeComponentStorage& kyPipeComponentStorage() const { return pipeComponents_; }
  KyBaseRoomsStorage kyRoomsStorage() const { return rooms_; }

  /// A chain that turns by less than this angle, or by more than a half turn less it, has no curve to edit there.
  double kyCurveAngleThreshold() const { return curveAngleThreshold_; }

  /// Replaces all components and rooms by new objects. False, and nothing changed, for a foreign record or one with
  /// a child that is no component or no room.
  bool kySetItemData(const KyItemDataList* record) override;
  KyItemDataList* kyGetItemData() const override;

 private:
  KyBasePipeComponentStorage pipeComponents_;
  KyBaseRoomsStorage rooms_;
  double curveAngleThreshold_ = toRadians(1.0);
};
