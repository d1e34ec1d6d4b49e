#pragma once

#include <base/export.h>
#include <coreentities/modules/interfaces.h>
#include <coreentities/records/item_types.h>
#include <drawkit/database/object.h>

#include <cstdint>
#include <map>
#include <optional>

class KyBaseViewportExtDicObject;
class OdDbViewportTableRecord;

using KyBaseViewportExtDicObjectPtr = OdSmartPtr<KyBaseViewportExtDicObject>;

/// What a viewport record shows: a level's plan, a section or the building in 3D. It lives in the record's extension
/// dictionary.
class DUCT_API KyBaseViewportExtDicObject : public OdDbObject, public KyItemInterface {
  DRAWKIT_DECLARE_CLASS(KyBaseViewportExtDicObject, OdDbObject);

  /// Null for no record and for one without an extension.
  static OdDbObjectId kyGetExtDicObjectId(const OdDbViewportTableRecord* viewport);
  /// Likewise. With `create` a resident record gets its extension, which then comes open for write.
  static KyBaseViewportExtDicObjectPtr kyGetExtDicObject(const OdDbViewportTableRecord* viewport,
                                                         OdDb::OpenMode mode = OdDb::kForRead, bool create = false);

  OdDbObjectId viewportId() const;

  ViewType viewType() const { return viewType_; }
  void setViewType(ViewType type);
  /// The section entity of a section view.
  OdDbObjectId sectionId() const { return sectionId_; }
  void setSectionId(const OdDbObjectId& sectionId);
  const OdString& viewName() const { return viewName_; }
  void setViewName(const OdString& name);

  /// Whether the levels are shown pulled apart, and the gap between them.
  bool enableLevelsOffset() const { return enableLevelsOffset_; }
  double levelsOffset() const { return levelsOffset_; }
  void setLevelsOffset(bool enable, double offset);

  /// Nothing for a level that never had a background.
  std::optional<KyBackgroundsVisibility> levelBackgroundVisibility(const OdDbObjectId& levelId) const;
  void setLevelBackgoundVisibiity(const OdDbObjectId& levelId, KyBackgroundsVisibility visibility);
  void removeLevelBackgound(const OdDbObjectId& levelId);

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::BaseObjects; }
  std::uint16_t kyItemType() const override { return KyBaseItemType::ViewportExtDic; }
  KyItemDataList* kyGetItemData() const override;
  void kyFillItemData(KyItemDataList* record) const override;
  /// Sets the name and the offset. Throws OdError, and changes nothing, for an offset that is negative or no number.
  void kySetItemData(const KyItemDataList* record) override;

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 private:
  ViewType viewType_ = ViewType::Level;
  OdDbObjectId sectionId_;
  OdString viewName_;
  bool enableLevelsOffset_ = false;
  double levelsOffset_ = 0.0;
  std::map<OdDbObjectId, KyBackgroundsVisibility> backgrounds_;
};
