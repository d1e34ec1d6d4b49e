#pragma once

// The previews of the placement commands: each moves the command's preview entity, which is not in the drawing, to
// where the element would go for the cursor point, hooked as the network manager would hook it.

#include <base/export.h>
#include <cadhost/views/dimension_previews.h>
#include <cadhost/views/drawable_base.h>
#include <coreentities/placement/placement.h>
#include <drawkit/editor/trackers.h>

#include <cstdint>

class KyBaseEntity;
class KyBaseNetworkLeafNodeEntity;
class KyBasePipeChainGuestEntity;
class KyDbDatabase;
class KyHVACRSysNetworkFanEntity;
class KyHVACRSysNetworkManager;
class KyHVACRSysNetworkPlenumEntity;
struct KyItemDataList;

namespace ductnet {

/// The step after the location of a start node or fan: the preview turns about its cross direction towards the
/// cursor, and an angle shows how far.
class OrientationPreview {
 public:
  OrientationPreview(const KyDbDatabase* database, const OdDbObjectId& dimStyleId, const OdDbObjectId& lineTypeId);

  bool active() const { return active_; }
  /// Nothing without a preview.
  void start(KyBaseEntity* preview);
  /// A cursor point that gives no turn leaves the preview and the angle as they were.
  void follow(KyBaseEntity* preview, const OdGePoint3d& point);
  /// The last cursor point.
  const OdGePoint3d& cursorPoint() const { return cursor_; }

  int addDrawables(OdGsView* view);
  void removeDrawables(OdGsView* view);

 private:
  bool active_ = false;
  Axis2Placement3D placement_ = Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D;
  OdGePoint3d cursor_;
  OdDbObjectId dimStyleId_;
  OdDbObjectId lineTypeId_;
  std::uint32_t color_ = 0xFFFFFFFF;
  Ky3PointAngularDimensionDrawablePtr angle_;
};

/// Draws a tracker's preview entity, when it has one.
class PreviewEntityUI : public KyDrawableBase {
 public:
  explicit PreviewEntityUI(const KyBaseEntity* const& preview) : preview_(preview) {}

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

 private:
  const KyBaseEntity* const& preview_;
};

}  // namespace ductnet

namespace ductnet {

/// What the previews of start nodes, terminal diffusers, blockages and fans share: the location step, which a subclass
/// supplies, and then the orientation step.
class DUCT_API OrientableNodeTracker : public OdEdPointTracker {
 public:
  ~OrientableNodeTracker() override;

  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;
  void setValue(const OdGePoint3d& point) final;

  /// From now on the cursor turns the preview.
  void startOrientation();
  const OdGePoint3d& cursorPoint() const;
  void invalidate();

 protected:
  /// Null ids give the drawing's standard dimension style and continuous line type.
  OrientableNodeTracker(KyDbDatabase* database, KyHVACRSysNetworkManager* manager, KyBaseEntity* preview,
                        KyItemDataList* parameters, const OdDbObjectId& dimStyleId, const OdDbObjectId& lineTypeId);

  /// Moves the preview to where the element would go for the point. False when nothing changed.
  virtual bool placeAt(const OdGePoint3d& point) = 0;

  KyDbDatabase* database_;
  KyHVACRSysNetworkManager* manager_;
  KyItemDataList* parameters_;

 private:
  KyBaseEntity* preview_;
  const KyBaseEntity* previewEntity_;
  OrientationPreview orientation_;
  OdStaticRxObject<PreviewEntityUI> drawable_;
};

}  // namespace ductnet

/// The preview of a start node, terminal diffuser or blockage, by the item type of the parameter record.
class DUCT_API KyHVACRSysNetworkLeafNodeEntityTracker : public OdStaticRxObject<ductnet::OrientableNodeTracker> {
 public:
  using KyHVACRSysNetworkLeafNodeEntityUI = ductnet::PreviewEntityUI;

  KyHVACRSysNetworkLeafNodeEntityTracker(KyDbDatabase* database, KyHVACRSysNetworkManager* manager,
                                         KyBaseNetworkLeafNodeEntity* preview, KyItemDataList* parameters,
                                         const OdDbObjectId& dimStyleId, const OdDbObjectId& lineTypeId);

 private:
  bool placeAt(const OdGePoint3d& point) override;

  KyBaseNetworkLeafNodeEntity* leaf_;
};

/// The preview of a fan.
class DUCT_API KyHVACRSysPipeChainJunctionEntityTracker : public OdStaticRxObject<ductnet::OrientableNodeTracker> {
 public:
  using KyHVACRSysPipeChainJunctionEntityUI = ductnet::PreviewEntityUI;

  KyHVACRSysPipeChainJunctionEntityTracker(KyDbDatabase* database, KyHVACRSysNetworkManager* manager,
                                           KyHVACRSysNetworkFanEntity* preview, KyItemDataList* parameters,
                                           const OdDbObjectId& dimStyleId, const OdDbObjectId& lineTypeId);

 private:
  bool placeAt(const OdGePoint3d& point) override;

  KyHVACRSysNetworkFanEntity* fan_;
};

/// The preview of a plenum, which keeps its common outlet on the cursor or on the chain end that it hooks.
class DUCT_API KyHVACRSysNetworkNodeEntityTracker : public OdStaticRxObject<OdEdPointTracker> {
 public:
  using KyHVACRSysNetworkNodeEntityUI = ductnet::PreviewEntityUI;

  KyHVACRSysNetworkNodeEntityTracker(KyDbDatabase* database, KyHVACRSysNetworkManager* manager,
                                     KyHVACRSysNetworkPlenumEntity* preview, KyItemDataList* parameters);
  ~KyHVACRSysNetworkNodeEntityTracker() override;

  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;
  void setValue(const OdGePoint3d& point) override;

  void invalidate() { drawable_.invalidateGsModel(); }

 private:
  KyDbDatabase* database_;
  KyHVACRSysNetworkManager* manager_;
  KyHVACRSysNetworkPlenumEntity* preview_;
  const KyBaseEntity* previewEntity_;
  KyItemDataList* parameters_;
  OdStaticRxObject<ductnet::PreviewEntityUI> drawable_;
};

/// The preview of an on-duct diffuser or in-line element, with its distance along the duct from the nearer end of its
/// segment.
class DUCT_API KyHVACRSysPipeChainGuestEntityTracker : public OdStaticRxObject<OdEdPointDefTracker> {
 public:
  using KyHVACRSysPipeChainGuestEntityUI = ductnet::PreviewEntityUI;

  KyHVACRSysPipeChainGuestEntityTracker(KyBasePipeChainGuestEntity* preview, KyItemDataList* parameters,
                                        KyDbDatabase* database, KyHVACRSysNetworkManager* manager,
                                        const OdDbObjectId& dimStyleId);
  ~KyHVACRSysPipeChainGuestEntityTracker() override;

  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;
  void setValue(const OdGePoint3d& point) override;
  /// The preview's location.
  OdGePoint3d basePoint() const override;

  /// The nearer end of the host segment, or the preview's location when it has no host.
  const OdGePoint3d& referencePoint() const { return reference_; }
  void invalidate() { drawable_.invalidateGsModel(); }

 private:
  KyDbDatabase* database_;
  KyHVACRSysNetworkManager* manager_;
  KyBasePipeChainGuestEntity* preview_;
  const KyBaseEntity* previewEntity_;
  KyItemDataList* parameters_;
  OdGePoint3d reference_;
  KyAlignedDimensionDrawablePtr dimension_;
  OdStaticRxObject<ductnet::PreviewEntityUI> drawable_;
};
