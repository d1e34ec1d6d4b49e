#pragma once

#include <base/export.h>
#include <coreentities/ducts/pipe_section.h>
#include <coreentities/placement/placement.h>
#include <drawkit/database/object_id.h>
#include <drawkit/geometry/line.h>

#include <cstddef>
#include <utility>
#include <vector>

class KyBasePipeChainEntity;
class KyBasePipeChainJunctionEntity;

/// The end segment of a chain at a junction. By default it has no length.
struct KyPipeChainSegment {
  /// On the chain's axis, pointing away from the junction.
  OdGeLineSeg3d line;
  /// At the start of the line, with its axis along it.
  Axis2Placement3D placement;
  PipeSectionShape sectionShape = PipeSectionShape::Circular;
  PipeLocationLine locationLine = PipeLocationLine::Middle;
  double sectionFirstDimension = 0.0;
  double sectionSecondDimension = 0.0;
  /// The share of the segment that the fitting may use: half when the other end has a fitting too.
  double lengthFactor = 1.0;

  KyPipeSection section() const { return {sectionShape, sectionFirstDimension, sectionSecondDimension}; }
};

/// An elbow between two segments. Everything is 0 when none fits.
struct KyPipeChainElbow {
  OdGePoint3d center;
  /// The segments turn counter-clockwise about it.
  OdGeVector3d normal;
  OdGePoint3d bendPoint;
  double turningAngle = 0.0;
  /// Along the axis.
  double arcLength = 0.0;
  /// What the elbow takes from each segment.
  double offset = 0.0;
};

/// The geometry of chains and their fittings. But for CheckPipeChainPointConsistence nothing here changes an entity.
class DUCT_API KyNetworkElementUtilities {
 public:
  using SegmentPairs = std::vector<std::pair<std::size_t, std::size_t>>;

  // Frames.

  /// The smallest rotation about `pivot` that turns the direction towards `from` into that towards `to`. The identity
  /// when they agree or one is missing, and half a turn about `cross` when they are opposite.
  static OdGeMatrix3d computePipeChainPlacementRotationMatrix(const OdGePoint3d& from, const OdGePoint3d& to,
                                                              const OdGePoint3d& pivot, const OdGeVector3d& cross);
  /// Whether a bend from one frame to the other turns about a section axis, without twist.
  static bool CheckPipeChainPointPlacementsConsistence(const Axis2Placement3D& first, const Axis2Placement3D& second,
                                                       const OdGeTol& tol);
  static bool CheckPipeChainPointPlacementsConsistence(const KyBasePipeChainEntity* chain, const OdGeTol& tol);
  /// Repairs the frames: aims each along its segment, carries the section from point to point, keeps the locations.
  /// Upgrades the chain itself, and only if it must. Tells whether it changed anything.
  static bool CheckPipeChainPointConsistence(KyBasePipeChainEntity* chain, const OdGeTol& tol);
  /// From the middle of the section to the location line. Left is +reference and top is +cross, as one sees a level
  /// duct when looking along it.
  static OdGeVector3d computePipeChainPointOffsetFromMiddleTo(PipeLocationLine line, PipeSectionShape shape,
                                                              double first, double second,
                                                              const OdGeVector3d& reference, const OdGeVector3d& cross);

  // Sizes and tests. A null chain has size 0 and passes no test.

  static double getPipeChainMaxDimension(const KyBasePipeChainEntity* chain);
  /// The distance within which a point finds a chain's end or vertex: half the largest dimension and at least 1 cm,
  /// or twice that when not `halfSide`.
  static double computeSearchExtentsSideForPipeChain(const KyBasePipeChainEntity* chain, bool halfSide = true);
  static double computeSearchExtentsSideForPipeChain(PipeSectionShape shape, double first, double second,
                                                     bool halfSide = true);
  /// In or on the uncut box or cylinder of that segment, widened by the tolerance.
  static bool IsPointInsidePipeChainSegmentSection(const OdGePoint3d& point, const KyBasePipeChainEntity* chain,
                                                   std::size_t segment, const OdGeTol& tol);
  static bool IsPointOnPipeChainSegment(const OdGePoint3d& point, const KyBasePipeChainEntity* chain, bool onAxis,
                                        std::size_t segment, const OdGeTol& tol);
  /// The far end of the chain's first or last segment; the invalid point when the chain does not open.
  static OdGePoint3d getLinkedPipeChainSegmentEndPointOutOf(const OdDbObjectId& chainId, bool onFirstPoint,
                                                            bool onAxis);
  /// Whether the uncut segments of two chains run into each other; ducts that merely touch do not. `pairs` gets each
  /// colliding segment of `first` with that of `second`. Several threads may call it at once.
  static bool checkCollisionBetween(const KyBasePipeChainEntity* first, const KyBasePipeChainEntity* second,
                                    SegmentPairs& pairs);

  // Fittings.

  /// The axis radius of the elbow between two location-line segments that run head to tail, or -1e200 when there is
  /// none: they are in line, or the radius leaves no room for the throat. The radius is `ratio` times the dimension in
  /// the plane of the bend. `placement` is the frame of either segment. Whether the segments are long enough for
  /// elbow.offset is for the caller to judge.
  static double computePipeChainSegmentsCurvatureRadius(const OdGeLineSeg3d& in, const OdGeLineSeg3d& out,
                                                        PipeLocationLine line, PipeSectionShape shape, double first,
                                                        double second, const Axis2Placement3D& placement, double ratio,
                                                        KyPipeChainElbow& elbow, const OdGeTol& tol);
  /// As the viewport shows it; a null viewport gives the true world. Without length when the chain is not linked.
  static KyPipeChainSegment computePipeSegmentForJunction(const KyBasePipeChainJunctionEntity* junction,
                                                          const OdDbObjectId& chainId, const OdDbObjectId& viewportId,
                                                          const OdGeTol& tol);
  /// The cut-back of tees, crosses and unequal sections, one for all chains: half their largest dimension, and more
  /// where two of them part at an acute angle. 0 without chains.
  static double ComputePipeChainCuttingOffsetForJunction(const KyBasePipeChainJunctionEntity* junction);
  /// Whether the fitting can be made: every chain is there and long enough for its cut-back, no two leave in the same
  /// direction, and two rectangular ducts meet without twist.
  static bool IsValidGeometry(const KyBasePipeChainJunctionEntity* junction, const OdGeTol& tol);
};
