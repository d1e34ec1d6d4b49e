#pragma once

#include <coreentities/ducts/pipe_section.h>
#include <coreentities/entities/network_element_entity.h>
#include <drawkit/geometry/line.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class KyBasePipeAppObj;

/// A run of duct of one section: straight segments with an elbow at each inner point.
///
/// The points lie on the location line, which may run beside the axis of the section. Callers aim the axis of each
/// point at the next one and give the last point the orientation of the one before; the chain stores what it gets.
/// An index out of range gives an invalid point, placement or segment, never an exception.
class DUCT_API KyBasePipeChainEntity : public KyBaseNetworkElementEntity, public KyNotifyAppObjDocumentChanges {
  DRAWKIT_DECLARE_CLASS(KyBasePipeChainEntity, KyBaseNetworkElementEntity);

  static constexpr PipeSectionShape DEFAULT_PIPESECTIONSHAPE = PipeSectionShape::Rectangular;
  static constexpr double DEFAULT_PIPESECTIONFIRSTDIMENSION = 0.75;
  static constexpr double DEFAULT_PIPESECTIONSECONDDIMENSION = 0.5;
  static constexpr PipeLocationLine DEFAULT_PIPELOCATIONLINE = PipeLocationLine::Middle;

  // Points. The changes leave guests and node ids alone, and do nothing for an index out of range.

  std::size_t nr_points() const;
  const std::vector<KyLevelRelativeAxis2Placement3D>& points() const;
  KyLevelRelativeAxis2Placement3D getPointAt(std::size_t index) const;
  void appendPoint(const KyLevelRelativeAxis2Placement3D& point);
  bool insertPointAt(std::size_t index, const KyLevelRelativeAxis2Placement3D& point);
  bool updatePointAt(std::size_t index, const KyLevelRelativeAxis2Placement3D& point);
  bool removePointAt(std::size_t index);
  /// Both ends included.
  bool removePoints(std::size_t first, std::size_t last);
  /// Fewer than two points.
  bool isDegenerate() const;

  // Segments, all absolute.

  std::size_t nr_segments() const;
  double length() const;
  /// On the location line.
  OdGeLineSeg3d segmentAt(std::size_t index) const;
  /// Through the middle of the section.
  OdGeLineSeg3d axisSegmentAt(std::size_t index) const;
  OdGePoint3d firstPoint() const;
  OdGePoint3d secondPoint() const;
  OdGePoint3d secondLastPoint() const;
  OdGePoint3d lastPoint() const;
  OdGePoint3d firstAxisPoint() const;
  OdGePoint3d secondAxisPoint() const;
  OdGePoint3d secondLastAxisPoint() const;
  OdGePoint3d lastAxisPoint() const;
  /// Unit vectors, along the segment and along its first dimension; zero for an index out of range.
  OdGeVector3d getDirectionForSegment(std::size_t index) const;
  OdGeVector3d getShapeReferenceForSegment(std::size_t index) const;
  /// The angle by which the chain turns at a point; 0 at its ends.
  double getCurveAngle(std::size_t pointIndex) const;

  // Section. In effect is the first that exists of: calculated, forced by the user, the component's, the default.

  KyPipeSection section() const;
  PipeSectionShape sectionShape() const;
  double sectionFirstDimension() const;
  double sectionSecondDimension() const;
  PipeLocationLine locationLine() const;
  void setLocationLine(PipeLocationLine line);

  std::int64_t appComponentKey() const;
  /// Takes the component's section. While the key is unknown the chain keeps the section that it has.
  void setAppComponentKey(std::int64_t key);
  /// Null when the drawing's project data has no such component.
  OdSharedPtr<KyBasePipeAppObj> appComponent() const;
  void kyNotifyAppObjDocumentChanges() override;

  /// A change also drops the calculated dimensions, so that it shows.
  void SetUserForcedDimensions(bool forced, double first, double second);
  /// Any of the three may be null.
  void GetUserForcedDimensions(bool* forced, double* first, double* second) const;
  bool isUserForcedDimensions() const;
  double userForcedFirstDimension() const;
  double userForcedSecondDimension() const;

  /// Sets the calculated dimensions, which are outer ones. Dimensions without an area drop them.
  void UpdateDimensions(double first, double second);
  /// The inner dimensions that the last calculation found; NaN here.
  virtual void GetComputedDimensions(double& first, double& second) const;
  /// Drops the calculated dimensions, for every category: the next calculation starts from the inner size.
  void resetProperties(KyResetPropertyCategory category) override;

  // Links. A null node is a free end.

  OdDbObjectId nodeIdOnStartPoint() const;
  OdDbObjectId nodeIdOnEndPoint() const;
  void setNodeIdOnStartPoint(const OdDbObjectId& nodeId);
  void setNodeIdOnEndPoint(const OdDbObjectId& nodeId);

  OdDbObjectIdArray guestIds() const;
  OdDbObjectIdArray guestIdsKindOf(const OdRxClass* rxClass) const;
  bool containsGuest(const OdDbObjectId& guestId) const;
  /// These two tell whether the list changed.
  bool addGuest(const OdDbObjectId& guestId);
  bool removeGuest(const OdDbObjectId& guestId);
  void removeGuests();

  // Fittings.

  /// The elbow's axis radius over the dimension in its plane, at point `innerIndex` + 1; 0 out of range.
  virtual double getRatioCurvatureRadiusAt(std::size_t innerIndex) const;
  /// The length that the fitting at a bend or an end takes from the segments; 0 here.
  virtual double computePipeChainPointJunctionOffset(std::size_t pointIndex, const OdGeTol& tol) const;

  /// Raised by the drawing tracker around kySetItemData. The record then also gives the chain a network type, which it
  /// reports until it is appended.
  bool isBeingDrawn() const { return beingDrawn_; }
  void setBeingDrawn(bool beingDrawn) { beingDrawn_ = beingDrawn; }

  /// The line type of a location line that runs beside the axis.
  OdDbObjectId dotLineTypeId() const;
  void setDotLineTypeId(const OdDbObjectId& lineTypeId);

  // A chain has no placement of its own: these are its first point's.

  /// Puts every point on that level, keeping the relative locations.
  void setOwnedLevelId(const OdDbObjectId& levelId) override;
  const KyLevelRelativeAxis2Placement3D& levelRelativePlacement() const override;

  NetworkType networkType() const override;
  std::int16_t kySelectionPriority() const override;
  FacetModeler::Body kyGetBodyOCS() const override;
  FacetModeler::Body kyGetBodyWCS(const OdDbObjectId& viewportId = {}) const override;
  void kySetItemData(const KyItemDataList* record) override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  // Each fires once for every change, after it. Reading a filer fires none.
  virtual void onPointAdded(std::size_t index, const KyLevelRelativeAxis2Placement3D& point);
  virtual void onPointUpdated(std::size_t index, const KyLevelRelativeAxis2Placement3D& point);
  virtual void onPointRemoved(std::size_t index);
  virtual void onPointsRemoved(std::size_t first, std::size_t last);

  OdDbObjectIdArray occupiedLevelIds() const override;
  void* kyFillItemDataInternal(KyItemDataList* record) const override;
  /// A mirror also moves the location line to the other side of the section.
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  void subViewportDraw(OdGiViewportDraw* draw) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                             OdArray<OdGePoint3d>& snapPoints) const override;

 private:
  struct Dimensions {
    double first = 0.0;
    double second = 0.0;

    static auto filedFields(auto& self) { return std::tie(self.first, self.second); }
  };

  void takeComponentSection();

  std::vector<KyLevelRelativeAxis2Placement3D> points_;
  PipeLocationLine locationLine_ = DEFAULT_PIPELOCATIONLINE;
  std::int64_t componentKey_ = kNoComponentKey;
  // Filed, because the project data arrives only after the drawing has been opened.
  KyPipeSection componentSection_{DEFAULT_PIPESECTIONSHAPE, DEFAULT_PIPESECTIONFIRSTDIMENSION,
                                  DEFAULT_PIPESECTIONSECONDDIMENSION};
  bool forced_ = false;
  Dimensions forcedDimensions_;
  std::optional<Dimensions> calculated_;
  OdDbObjectId startNodeId_;
  OdDbObjectId endNodeId_;
  OdDbObjectIdArray guestIds_;
  OdDbObjectId dotLineTypeId_;
  bool beingDrawn_ = false;
  NetworkType drawnNetworkType_{};
};

using KyBasePipeChainEntityPtr = OdSmartPtr<KyBasePipeChainEntity>;
