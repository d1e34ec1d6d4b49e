#pragma once

#include <drawkit/modeler/body.h>

#include <vector>

#include "platform/coreentities/ducts/duct_port.h"

// The solids of ducts and fittings, from ports alone. Each is null when there is nothing to fill.

namespace coreentities {

/// What leads from one port to the next, both facing the way of travel: a straight piece or a transition when they are
/// in line, else an elbow. Shape, size and roll change evenly on the way.
FacetModeler::Body makeConnector(const DuctPort& from, const DuctPort& to);
/// The axis of that solid, from centre to centre.
std::vector<OdGePoint3d> connectorAxis(const DuctPort& from, const DuctPort& to);

/// The fitting between ports that face away from `center`. Two get a connector. Of more, the largest two in line form
/// the run and the others are branches, cut to sit on it; without a run all are mitred against each other.
FacetModeler::Body makeFitting(const OdGePoint3d& center, const std::vector<DuctPort>& ports);

}  // namespace coreentities
