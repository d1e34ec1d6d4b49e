#pragma once

#include <base/export.h>
#include <drawkit/database/grip_data.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/graphics/color.h>

#include <optional>
#include <vector>

class KyDbDatabase;
class KyView;

/// Shows grips while a command asks for points, and tells which one the mouse is on. Grips go by the index in their
/// `KyGripAppData`. Of those that cover each other, only the one nearest to the viewer is shown and found.
class DUCT_API KyBaseGripPointsTracker : public OdStaticRxObject<OdEdPointTracker> {
 public:
  explicit KyBaseGripPointsTracker(KyDbDatabase* database);
  KyBaseGripPointsTracker(const OdDbGripDataPtrArray& grips, KyDbDatabase* database);
  KyBaseGripPointsTracker(const KyBaseGripPointsTracker&) = delete;
  KyBaseGripPointsTracker& operator=(const KyBaseGripPointsTracker&) = delete;
  ~KyBaseGripPointsTracker() override;

  /// The old grips leave the views; the new ones enter them with the next request.
  void setGripPoints(const OdDbGripDataPtrArray& grips);
  void updateGripPoint(int index, const OdGePoint3d& point);

  /// Nothing unless exactly one grip is in that state.
  std::optional<int> hoverGripIdx() const;
  std::optional<int> hotGripIdx() const;
  /// Makes all other grips warm.
  void setHotGripIdx(std::optional<int> index);

  void setValue(const OdGePoint3d& point) override;
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;

 private:
  class GripUI;

  GripUI* locateGripAt(const KyView* view, const OdGePoint3d& point) const;
  std::vector<GripUI*> locateGripsByStatus(OdDbGripData::DrawType status) const;
  std::optional<int> indexOfOnly(OdDbGripData::DrawType status) const;
  void endHover();

  std::vector<OdSmartPtr<GripUI>> grips_;
  KyDbDatabase* database_;
  OdCmEntityColor warmColor_;
  OdCmEntityColor hoverColor_;
  OdCmEntityColor hotColor_;
  int gripSize_;
};
