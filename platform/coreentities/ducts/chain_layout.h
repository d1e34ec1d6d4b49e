#pragma once

#include <drawkit/database/object_id.h>
#include <drawkit/modeler/body.h>

#include <cstddef>
#include <vector>

#include "platform/coreentities/ducts/duct_port.h"

class KyBasePipeChainEntity;
class KyBasePipeChainJunctionEntity;

// From entities to ports and solids, as a viewport shows them. A null viewport gives the true world.

namespace coreentities {

/// How far the viewport's level offset moves what stands on that level.
OdGeVector3d levelShift(const OdDbObjectId& viewportId, const OdDbObjectId& levelId);

/// The box or cylinder about an existing segment, over its full length.
StraightDuct uncutSegmentOf(const KyBasePipeChainEntity& chain, std::size_t index, const OdDbObjectId& viewportId = {});

/// A chain as straight pieces, cut back for their fittings, and the elbows between them.
class ChainLayout {
 public:
  ChainLayout(const KyBasePipeChainEntity& chain, const OdDbObjectId& viewportId);

  FacetModeler::Body body() const;
  /// Through the elbows, and on into the fittings at both ends.
  std::vector<OdGePoint3d> axis() const;

 private:
  /// Two for each straight piece.
  std::vector<DuctPort> ports_;
  OdGePoint3d axisStart_;
  OdGePoint3d axisEnd_;
};

/// The fitting that fills the cut-backs of the junction's chains.
FacetModeler::Body junctionBody(const KyBasePipeChainJunctionEntity& junction, const OdDbObjectId& viewportId,
                                const OdGeTol& tol);

}  // namespace coreentities
