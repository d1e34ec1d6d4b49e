#pragma once

#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/coreentities/support/drawing.h"
#include "tests/coreentities/support/test_entities.h"
#include "tests/support/geometry.h"

namespace support {

constexpr KyPipeSection roundSection(double diameter) { return {PipeSectionShape::Circular, diameter, 0.0}; }
constexpr KyPipeSection rectangularSection(double width, double height) {
  return {PipeSectionShape::Rectangular, width, height};
}

/// A drawing with levels at 0 and 3 m, and what it takes to put ducts in it. No network logic runs.
class DuctDrawing : public testing::Test, public TestDrawing {
 protected:
  static constexpr std::int64_t kRoundComponent = 1;
  static constexpr std::int64_t kRectangularComponent = 2;
  static constexpr std::int64_t kOffice = 7;

  DuctDrawing();
  ~DuctDrawing() override;

  /// A round component of that diameter, a rectangular one of 0.6 by 0.3 and the application room "Office".
  void setProjectData(double diameter = 0.25);

  /// Upright at its start, and with the frames carried on from there.
  OdSmartPtr<TestChain> makeChain(const KyPipeSection& section, const std::vector<OdGePoint3d>& points,
                                  PipeLocationLine line = PipeLocationLine::Middle);
  OdDbObjectId addChain(const KyPipeSection& section, const std::vector<OdGePoint3d>& points,
                        PipeLocationLine line = PipeLocationLine::Middle) {
    return append(makeChain(section, points, line));
  }
  /// Links, on both sides, the ends of the chains that lie at `location` to a new junction of that class.
  template <class Junction = TestJunction>
  OdDbObjectId addJunction(const OdGePoint3d& location, const OdDbObjectIdArray& chainIds) {
    const auto junction = make<Junction>();
    junction->setLocation(location);
    const OdDbObjectId junctionId = append(junction);
    for (const OdDbObjectId& chainId : chainIds) {
      const auto chain = writable<KyBasePipeChainEntity>(chainId);
      const bool onFirst = chain->firstPoint().isEqualTo(location);
      const Axis2Placement3D end = chain->getPointAt(onFirst ? 0 : chain->nr_points() - 1).absolutePlacement();
      const Axis2Placement3D back(location, -end.axis(), -end.refDirection(), end.crossDirection());
      junction->addLink(chainId, {onFirst ? end : back, chainId, onFirst});
      onFirst ? chain->setNodeIdOnStartPoint(junctionId) : chain->setNodeIdOnEndPoint(junctionId);
    }
    return junctionId;
  }
  OdDbObjectId addRoom(const FacetModeler::Profile2D& footprint, const OdDbObjectId& levelId);

  OdStaticRxObject<TestEntitiesModule> module;
  OdDbObjectId ground;
  OdDbObjectId upper;
};

}  // namespace support
